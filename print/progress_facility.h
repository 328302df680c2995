#pragma once

#include <cstdint>

#include "printer_facility.h"
#include "row_progress.h"

namespace tavrino::print {

// Thrown by ProgressFacility when its progress says stop: no failure, so it is no std::exception
// and passes the handlers that report failures.
struct WorkStopped {};

// Passes every operation on to `out` and tells `progress` of each line ended; when the progress
// says stop, the line's end throws WorkStopped, so that the report writing stops there.
class ProgressFacility final : public PrinterFacility {
public:
    ProgressFacility(PrinterFacility& out, RowProgress progress)
        : out_(out), progress_(std::move(progress)) {}

    void ReserveWidth(int characters) override { out_.ReserveWidth(characters); }
    void WriteItem(std::string_view text) override { out_.WriteItem(text); }
    void ZoneAdvance() override { out_.ZoneAdvance(); }
    void EndLine() override;
    void RepeatLineOnNewPages() override { out_.RepeatLineOnNewPages(); }
    void EndDocument() override { out_.EndDocument(); }

private:
    PrinterFacility& out_;
    RowProgress progress_;
    std::int64_t lines_ = 0;
};

}  // namespace tavrino::print

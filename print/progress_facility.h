#pragma once

#include <cstdint>

#include "printer_facility.h"
#include "work_control.h"

namespace tavrino::print {

// Passes every operation on to `out` and steps `control` at each line ended, as the fraction of
// `lines` done; when the control says stop, the line's end throws WorkStopped, so that the report
// writing stops there.
class ProgressFacility final : public PrinterFacility {
public:
    ProgressFacility(PrinterFacility& out, const WorkControl& control, std::int64_t lines)
        : out_(out), control_(control), lines_(lines) {}

    void ReserveWidth(int characters) override { out_.ReserveWidth(characters); }
    void WriteItem(std::string_view text) override { out_.WriteItem(text); }
    void ZoneAdvance() override { out_.ZoneAdvance(); }
    void EndLine() override;
    void RepeatLineOnNewPages() override { out_.RepeatLineOnNewPages(); }
    void EndDocument() override { out_.EndDocument(); }

private:
    PrinterFacility& out_;
    const WorkControl& control_;
    std::int64_t lines_;
    std::int64_t done_ = 0;
};

}  // namespace tavrino::print

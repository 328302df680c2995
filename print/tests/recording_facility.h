#pragma once

#include <string>
#include <vector>

#include "print_line.h"
#include "printer_facility.h"

namespace tavrino::print {

// A printer facility that keeps what the reports write: every line laid out in character columns
// with zones of kZoneWidth, and a trace of every operation in the notation of the report tables
// ([zone] "item" [end]). It fails with PrintError at a chosen operation, and keeps nothing that
// comes after it.
class RecordingFacility : public PrinterFacility {
public:
    // failAt: the operation, counted from 1, that fails; 0 for none.
    explicit RecordingFacility(int failAt = 0) : failAt_(failAt) {}

    // Kept for the tests, and neither counted nor traced: it is no output.
    void ReserveWidth(int characters) override { reservedWidth_ = characters; }
    void WriteItem(std::string_view text) override;
    void ZoneAdvance() override;
    void EndLine() override;
    void EndDocument() override;

    // The ended lines, laid out.
    const std::vector<std::string>& Lines() const { return lines_; }
    // The trace of each ended line, and of the line in progress last.
    std::vector<std::string> Traces() const;
    int Operations() const { return operations_; }
    bool DocumentEnded() const { return documentEnded_; }
    int ReservedWidth() const { return reservedWidth_; }

private:
    void Count();
    void Trace(const std::string& step);

    int failAt_;
    int operations_ = 0;
    bool documentEnded_ = false;
    int reservedWidth_ = 0;
    PrintLine line_{kZoneWidth};
    std::string trace_;
    std::vector<std::string> lines_;
    std::vector<std::string> traces_;
};

}  // namespace tavrino::print

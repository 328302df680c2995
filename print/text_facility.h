#pragma once

#include <ostream>

#include "print_line.h"
#include "printer_facility.h"

namespace tavrino::print {

// A printer facility that writes each line as plain text to a stream, laid out in character
// columns with zones of kZoneWidth: a report's lines as the printer puts them on paper, blanks
// and trailing blanks included. It has no pages, so it needs no width.
class TextFacility final : public PrinterFacility {
public:
    explicit TextFacility(std::ostream& out) : out_(out) {}

    void ReserveWidth(int) override {}
    void WriteItem(std::string_view text) override { line_.WriteItem(text); }
    void ZoneAdvance() override { line_.ZoneAdvance(); }
    void EndLine() override;
    void EndDocument() override;

private:
    std::ostream& out_;
    PrintLine line_{kZoneWidth};
};

}  // namespace tavrino::print

#pragma once

#include <string>
#include <vector>

#include "printer_facility.h"

namespace tavrino::print {

// A table laid out in the character columns of printed lines: each text right-aligned in a column
// as wide as the widest text it is to hold, columns two blanks apart, the table one zone in from
// the margin as the reports' titles are. Amounts of every size then stand one above the other.
class TextTable {
public:
    using Row = std::vector<std::string>;

    // Columns as wide as the widest text of each column of `samples`: the headings and texts as
    // wide as the widest of the rows to come. A wider text still prints whole, pushing its row
    // right.
    explicit TextTable(const std::vector<Row>& samples);

    void WriteRow(PrinterFacility& out, const Row& texts) const;

private:
    std::vector<int> widths_;
};

}  // namespace tavrino::print

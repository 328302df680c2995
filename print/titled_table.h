#pragma once

#include <QIODevice>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printer_facility.h"

namespace tavrino::print {

// A small table of texts, such as a comparison: a heading row, then rows whose first text labels
// the row. Rows may be shorter than the heading; the cells they lack are empty.
struct TitledTable {
    std::string title;
    std::vector<std::vector<std::string>> rows;  // the first is the heading row
};

// Writes the table as a report: the title and the publisher's name, a blank line, then the rows,
// each column starting on a zone of its own, as wide as its widest text. It does not end the
// document. Fails with PrintError from the facility.
void WriteTableReport(PrinterFacility& out, const TitledTable& table,
                      std::string_view publisherName);

// The lines WriteTableReport writes for `table`.
std::int64_t TableReportLines(const TitledTable& table);

// Writes the rows of the table as CSV (see CsvWriter), the title left out. Fails with
// std::runtime_error when `out` fails.
void WriteTableCsv(QIODevice& out, const TitledTable& table);

}  // namespace tavrino::print

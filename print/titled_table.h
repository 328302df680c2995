#pragma once

#include <QIODevice>
#include <string>
#include <vector>

namespace tavrino::print {

// A small table of texts, such as a comparison: a heading row, then rows whose first text labels
// the row. Rows may be shorter than the heading; the cells they lack are empty.
struct TitledTable {
    std::string title;
    std::vector<std::vector<std::string>> rows;  // the first is the heading row
};

// Writes the rows of the table as CSV (see CsvWriter), the title left out. Fails with
// std::runtime_error when `out` fails.
void WriteTableCsv(QIODevice& out, const TitledTable& table);

}  // namespace tavrino::print

#pragma once

#include <QIODevice>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavrino::cli {

using CsvRow = std::vector<std::string>;

// The rows of a piece of CSV held in memory, parsed as RFC 4180 has it by libcsv: a quoted field
// may hold commas, doubled quotes and line breaks; rows may end in CRLF or LF; blanks around an
// unquoted field and empty lines are dropped. Fails with InputError, saying why, for text libcsv
// cannot parse.
std::vector<CsvRow> CsvRows(std::string_view text);

// Whole records of CSV read from a device, as text, a number at a time: the records end at line
// breaks outside quotes, so that each piece can be parsed on its own (by CsvRows), on any thread.
// Memory stays flat whatever the length of the input.
class CsvRecords {
public:
    explicit CsvRecords(QIODevice& in) : in_(in) {}

    // The next `count` records, or fewer at the end of the input; empty once it is over. Fails
    // with InputError, saying why, when the input cannot be read.
    std::string Next(std::size_t count);

private:
    QIODevice& in_;
    std::string pending_;      // read and not yet handed out
    std::size_t scanned_ = 0;  // how far pending_ has been searched for record ends
    bool quoted_ = false;      // whether the search stands inside quotes
    bool ended_ = false;
};

}  // namespace tavrino::cli

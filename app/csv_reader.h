#pragma once

#include <csv.h>

#include <QIODevice>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace tavrino::app {

using CsvRow = std::vector<std::string>;

// Rows of CSV as RFC 4180 has them, read from a device a piece at a time with libcsv's streaming
// parser, so that memory stays flat whatever the length of the input. A quoted field may hold
// commas, doubled quotes and line breaks; rows may end in CRLF or LF; blanks around an unquoted
// field and empty lines are dropped.
class CsvReader {
public:
    explicit CsvReader(QIODevice& in);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The next rows, at most `count` of them; fewer only at the end of the input. Fails with
    // InputError, saying why, when the input cannot be read.
    std::vector<CsvRow> Next(std::size_t count);

private:
    // Reads and parses one more piece of the input; false at its end.
    bool ParseMore();
    static void OnField(void* text, std::size_t size, void* reader);
    static void OnRowEnd(int terminator, void* reader);

    QIODevice& in_;
    csv_parser parser_{};
    CsvRow row_;
    std::deque<CsvRow> parsed_;
    bool ended_ = false;
};

}  // namespace tavrino::app

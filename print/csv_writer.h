#pragma once

#include <string>
#include <string_view>

namespace tavrino::print {

// Rows of CSV as RFC 4180 has them, gathered in a text that the caller passes on: fields
// separated by commas, each row ended by CRLF, and a field quoted, with its quotes doubled, only
// when it holds a comma, a quote or a line break. Numbers therefore go out as they are.
class CsvWriter {
public:
    void Field(std::string_view text);
    // Starts a field whose text needs no quoting, a number, and returns the text to append it to.
    std::string& UnquotedField();
    void EndRow();

    // What has been written and not yet taken.
    const std::string& Text() const { return text_; }
    // Hands over the text written so far and starts afresh.
    std::string Take();
    // Forgets the text written so far, keeping its room for what follows.
    void Clear() { text_.clear(); }

private:
    std::string text_;
    bool rowStarted_ = false;
};

}  // namespace tavrino::print

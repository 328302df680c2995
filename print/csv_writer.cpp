/*
 * Builds CSV text in one buffer: every field passes through UnquotedField, which puts a comma
 * before all but a row's first field, and EndRow resets that.
 */
#include "csv_writer.h"

#include <csv.h>

namespace tavrino::print {

void CsvWriter::Field(std::string_view text) {
    UnquotedField();
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        text_ += text;
        return;
    }
    // libcsv's writer quotes the field and doubles its quotes.
    const std::size_t start = text_.size();
    // A first call with no buffer gives the quoted length; the second writes into that room.
    text_.resize(start + csv_write(nullptr, 0, text.data(), text.size()));
    csv_write(text_.data() + start, text_.size() - start, text.data(), text.size());
}

std::string& CsvWriter::UnquotedField() {
    if (rowStarted_) {
        text_ += ',';
    }
    rowStarted_ = true;
    return text_;
}

void CsvWriter::EndRow() {
    text_ += "\r\n";
    rowStarted_ = false;
}

std::string CsvWriter::Take() {
    std::string taken;
    taken.swap(text_);
    return taken;
}

}  // namespace tavrino::print

#include "text_table.h"

#include <algorithm>

#include "print_line.h"

namespace tavrino::print {

namespace {

constexpr int kColumnGap = 2;

}  // namespace

TextTable::TextTable(const std::vector<Row>& samples) {
    for (const Row& row : samples) {
        widths_.resize(std::max(widths_.size(), row.size()), 0);
        for (std::size_t col = 0; col < row.size(); ++col) {
            widths_[col] = std::max(widths_[col], PrintLine::Width(row[col]));
        }
    }
}

void TextTable::WriteRow(PrinterFacility& out, const Row& texts) const {
    out.ZoneAdvance();
    // Blanks go out with the text after them: a row ends with its last text.
    int blanks = 0;
    for (std::size_t col = 0; col < texts.size(); ++col) {
        const int width = col < widths_.size() ? widths_[col] : 0;
        blanks += std::max(0, width - PrintLine::Width(texts[col])) + (col > 0 ? kColumnGap : 0);
        if (!texts[col].empty()) {
            out.WriteItem(std::string(static_cast<std::size_t>(blanks), ' ') + texts[col]);
            blanks = 0;
        }
    }
    out.EndLine();
}

}  // namespace tavrino::print

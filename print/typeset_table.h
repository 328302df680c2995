#pragma once

#include <QImage>
#include <string_view>

#include "titled_table.h"

class QTextDocument;

namespace tavrino::print {

// Writes the table as a typeset report into `document` (see DocumentWriter): the title and the
// publisher's name, then the table across the page, its heading row repeated on every page it
// runs onto, its first column as the row headings (a row that runs over a page break headed again
// on the next page), texts wrapped within their column and figures right-aligned, ruled in lines
// that print dark; then `picture`, unless it is null, as wide as the page.
void TypesetTableReport(QTextDocument& document, const TitledTable& table,
                        std::string_view publisherName, const QImage& picture);

// A text that reads as a figure, to stand right-aligned: a few words with digits, as "-1,234.56",
// "6.000 %" or "1 Oct 2044", but not "none" or a sentence such as "extra 200.00 from period 1".
bool ReadsAsFigure(std::string_view text);

}  // namespace tavrino::print

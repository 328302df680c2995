#pragma once

class QTextDocument;
class QTextTable;

namespace tavrino::print {

// Splits each row of `table` that runs from one page onto the next at the page break, so that its
// part on each page is a row of its own headed "<row heading> (continued)": a reader turning the
// page still sees what the figures are. The document must have its page size and the paint device
// of its layout; its heading rows (QTextTableFormat::setHeaderRowCount) are left alone, as they
// repeat on every page anyway. A row's heading is its first cell.
void ContinueRowsAcrossPages(QTextDocument& document, QTextTable& table);

}  // namespace tavrino::print

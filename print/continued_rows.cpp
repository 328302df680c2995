#include "continued_rows.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace tavrino::print {

namespace {

// A line of a cell: the page it is laid out on and where its text starts in the document.
struct CellLine {
    int page;
    int position;
};

std::vector<CellLine> LinesOf(const QTextDocument& document, const QTextTableCell& cell) {
    const QAbstractTextDocumentLayout* const layout = document.documentLayout();
    const double pageHeight = document.pageSize().height();
    std::vector<CellLine> lines;
    for (QTextBlock block = document.findBlock(cell.firstPosition());
         block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
        // The block's top in the document; its lines stand below it, each moved past a page
        // break it would have crossed.
        const double top = layout->blockBoundingRect(block).top();
        const QTextLayout* const text = block.layout();
        for (int k = 0; k < text->lineCount(); ++k) {
            const QTextLine line = text->lineAt(k);
            lines.push_back({static_cast<int>(std::floor((top + line.y()) / pageHeight)),
                             block.position() + line.textStart()});
        }
    }
    return lines;
}

QString TextOf(const QTextTableCell& cell) {
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Where each cell of `row` leaves the page the row starts on, if it does: the first of its lines
// on a later page. The heading is never cut: its continuation names it anew.
std::vector<std::optional<int>> PageBreaksOf(const QTextDocument& document, const QTextTable& table,
                                             int row) {
    std::vector<std::vector<CellLine>> cells;
    int firstPage = -1;
    for (int col = 0; col < table.columns(); ++col) {
        cells.push_back(LinesOf(document, table.cellAt(row, col)));
        for (const CellLine& line : cells.back()) {
            firstPage = firstPage < 0 ? line.page : std::min(firstPage, line.page);
        }
    }
    std::vector<std::optional<int>> breaks(cells.size());
    for (std::size_t col = 1; col < cells.size(); ++col) {
        for (const CellLine& line : cells[col]) {
            if (line.page > firstPage) {
                breaks[col] = line.position;
                break;
            }
        }
    }
    return breaks;
}

}  // namespace

void ContinueRowsAcrossPages(QTextDocument& document, QTextTable& table) {
    QString heading;
    bool continued = false;
    for (int row = table.format().headerRowCount(); row < table.rows(); ++row) {
        if (!continued) {
            heading = TextOf(table.cellAt(row, 0));
        }
        const std::vector<std::optional<int>> breaks = PageBreaksOf(document, table, row);
        continued = std::any_of(breaks.begin(), breaks.end(),
                                [](const std::optional<int>& at) { return at.has_value(); });
        if (!continued) {
            continue;
        }
        // The new row's cells come after this row's, so the positions of the breaks stay put
        // while it is made; each cell's remainder moves into the cell below it, the last cell
        // first, so that the breaks before it keep their places too.
        table.insertRows(row + 1, 1);
        for (int col = table.columns() - 1; col > 0; --col) {
            if (!breaks[static_cast<std::size_t>(col)]) {
                continue;
            }
            QTextCursor rest(&document);
            rest.setPosition(*breaks[static_cast<std::size_t>(col)]);
            rest.setPosition(table.cellAt(row, col).lastPosition(), QTextCursor::KeepAnchor);
            const QTextDocumentFragment moved = rest.selection();
            rest.removeSelectedText();
            QTextCursor below = table.cellAt(row + 1, col).firstCursorPosition();
            below.setBlockFormat(rest.blockFormat());
            below.insertFragment(moved);
        }
        const QTextCharFormat headingFormat =
            table.cellAt(row, 0).firstCursorPosition().charFormat();
        table.cellAt(row + 1, 0)
            .firstCursorPosition()
            .insertText(heading + QStringLiteral(" (continued)"), headingFormat);
    }
}

}  // namespace tavrino::print

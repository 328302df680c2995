#include "typeset_table.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cctype>

#include "continued_rows.h"

namespace tavrino::print {

namespace {

// The row headings' share of the width; the loans share the rest.
constexpr double kHeadingPercent = 28;
constexpr double kTitlePointSize = 14;
constexpr double kCellPadding = 4;
// Rules dark enough to print as lines, yet lighter than the text. Collapsed borders thinner than
// a point are not drawn at all.
constexpr double kRuleWidth = 1;
constexpr QColor kRuleColour(80, 80, 80);

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void WriteTitle(QTextCursor& cursor, const TitledTable& table, std::string_view publisherName) {
    QTextCharFormat title;
    title.setFontPointSize(kTitlePointSize);
    title.setFontWeight(QFont::Bold);
    cursor.insertText(Text(table.title + " - " + std::string(publisherName)), title);
    QTextBlockFormat below;
    below.setTopMargin(kTitlePointSize);
    cursor.insertBlock(below, QTextCharFormat());
}

QTextTableFormat TableFormat(std::size_t columns) {
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setCellPadding(kCellPadding);
    format.setCellSpacing(0);
    format.setBorder(kRuleWidth);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setBorderBrush(kRuleColour);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    QList<QTextLength> widths{QTextLength(QTextLength::PercentageLength, kHeadingPercent)};
    const double share =
        (100 - kHeadingPercent) / static_cast<double>(std::max<std::size_t>(columns - 1, 1));
    for (std::size_t col = 1; col < columns; ++col) {
        widths.append(QTextLength(QTextLength::PercentageLength, share));
    }
    format.setColumnWidthConstraints(widths);
    return format;
}

void WriteCell(QTextTable& table, int row, int col, const std::string& text, bool heading) {
    QTextCursor cell = table.cellAt(row, col).firstCursorPosition();
    QTextBlockFormat block;
    block.setAlignment(col > 0 && (heading || ReadsAsFigure(text)) ? Qt::AlignRight
                                                                   : Qt::AlignLeft);
    cell.setBlockFormat(block);
    QTextCharFormat characters;
    if (heading || col == 0) {
        characters.setFontWeight(QFont::Bold);
    }
    cell.insertText(Text(text), characters);
}

void WritePicture(QTextDocument& document, QTextCursor& cursor, const QImage& picture) {
    const QUrl name(QStringLiteral("tavrino:picture"));
    document.addResource(QTextDocument::ImageResource, name, picture);
    QTextBlockFormat above;
    above.setTopMargin(kTitlePointSize);
    cursor.insertBlock(above);
    QTextImageFormat image;
    image.setName(name.toString());
    // The layout enlarges an image by the resolution of its device against the screen's, which a
    // new image has; undone, the picture spans the page.
    const double enlarged = document.documentLayout()->paintDevice()->logicalDpiY() /
                            static_cast<double>(QImage(1, 1, QImage::Format_RGB32).logicalDpiY());
    const double width = document.pageSize().width() / enlarged;
    image.setWidth(width);
    image.setHeight(width * picture.height() / picture.width());
    cursor.insertImage(image);
}

}  // namespace

bool ReadsAsFigure(std::string_view text) {
    // Longer texts are sentences that happen to hold a figure.
    constexpr std::ptrdiff_t kMostWords = 3;
    const bool digits = std::any_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    return digits && std::count(text.begin(), text.end(), ' ') < kMostWords;
}

void TypesetTableReport(QTextDocument& document, const TitledTable& table,
                        std::string_view publisherName, const QImage& picture) {
    QTextCursor cursor(&document);
    WriteTitle(cursor, table, publisherName);
    std::size_t columns = 1;
    for (const std::vector<std::string>& row : table.rows) {
        columns = std::max(columns, row.size());
    }
    if (!table.rows.empty()) {
        QTextTable* grid = cursor.insertTable(static_cast<int>(table.rows.size()),
                                              static_cast<int>(columns), TableFormat(columns));
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            for (std::size_t col = 0; col < table.rows[row].size(); ++col) {
                WriteCell(*grid, static_cast<int>(row), static_cast<int>(col), table.rows[row][col],
                          row == 0);
            }
        }
        ContinueRowsAcrossPages(document, *grid);
        cursor.movePosition(QTextCursor::End);
    }
    if (!picture.isNull()) {
        WritePicture(document, cursor, picture);
    }
}

}  // namespace tavrino::print

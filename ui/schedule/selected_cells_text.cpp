#include "selected_cells_text.h"

#include <algorithm>
#include <climits>

namespace tavrino::ui {

namespace {

const QString kPlainText = QStringLiteral("text/plain");

}  // namespace

SelectedCellsText::SelectedCellsText(GridCells cells, std::vector<Range> ranges, bool withHeadings)
    : cells_(std::move(cells)), ranges_(std::move(ranges)), withHeadings_(withHeadings) {}

QStringList SelectedCellsText::formats() const {
    return {kPlainText};
}

bool SelectedCellsText::hasFormat(const QString& mimeType) const {
    return mimeType == kPlainText;
}

QVariant SelectedCellsText::retrieveData(const QString& mimeType, QMetaType) const {
    // Bytes in UTF-8 serve every asker: Qt turns them into a string for those who want one.
    return mimeType == kPlainText ? QVariant(Text()) : QVariant();
}

QByteArray SelectedCellsText::Text() const {
    if (ranges_.empty()) {
        return {};
    }
    int top = INT_MAX;
    int left = INT_MAX;
    int bottom = -1;
    int right = -1;
    for (const Range& range : ranges_) {
        top = std::min(top, range.top);
        left = std::min(left, range.left);
        bottom = std::max(bottom, range.bottom);
        right = std::max(right, range.right);
    }
    QByteArray text;
    const auto writeLine = [&](int row) {
        if (withHeadings_) {
            text += cells_.Text(row, 0).toUtf8() + '\t';
        }
        for (int col = left; col <= right; ++col) {
            if (col > left) {
                text += '\t';
            }
            if (row == 0 || Selected(row, col)) {
                text += cells_.Text(row, col).toUtf8();
            }
        }
    };
    if (withHeadings_) {
        writeLine(0);
        text += '\n';
    }
    for (int row = top; row <= bottom; ++row) {
        if (row > top) {
            text += '\n';
        }
        writeLine(row);
    }
    return text;
}

bool SelectedCellsText::Selected(int row, int col) const {
    return std::any_of(ranges_.begin(), ranges_.end(), [row, col](const Range& range) {
        return row >= range.top && row <= range.bottom && col >= range.left && col <= range.right;
    });
}

}  // namespace tavrino::ui

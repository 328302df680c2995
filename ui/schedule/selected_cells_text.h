#pragma once

#include <QMimeData>
#include <vector>

#include "grid_cells.h"

namespace tavrino::ui {

// The selected cells of the grid on the clipboard. The text is written only when a program asks
// for it (a paste), from the cells as they were at the copy, so copying returns at once whatever
// the size of the selection. The text covers the rectangle around every selected cell: cells
// separated by tabs, rows by newlines, and the cells in the rectangle that are not selected empty.
// With headings, the rectangle's columns have their headings (row 0) on a line above it and its
// rows their labels (column 0) before them, the corner's heading above the labels.
class SelectedCellsText final : public QMimeData {
    Q_OBJECT

public:
    // A rectangle of selected cells, in the grid's rows and columns, the corners included.
    struct Range {
        int top;
        int left;
        int bottom;
        int right;
    };

    SelectedCellsText(GridCells cells, std::vector<Range> ranges, bool withHeadings = false);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The text, in UTF-8.
    QByteArray Text() const;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    bool Selected(int row, int col) const;

    GridCells cells_;
    std::vector<Range> ranges_;
    bool withHeadings_;
};

}  // namespace tavrino::ui

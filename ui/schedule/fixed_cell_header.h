#pragma once

#include <QHeaderView>

class QPainter;

namespace tavrino::ui {

// Paints one fixed cell of the grid: the button face with an inset edge and the text in the
// button-text colour, aligned as the cell says (left and vertically centred when it says nothing).
void PaintFixedCell(QPainter& painter, const QRect& rect, const QPalette& palette,
                    const QString& text, Qt::Alignment alignment);

// A header of the grid drawn as its fixed cells: the heading row or the fixed column 0.
class FixedCellHeader final : public QHeaderView {
    Q_OBJECT

public:
    FixedCellHeader(Qt::Orientation orientation, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace tavrino::ui

#include "fixed_cell_header.h"

#include <qdrawutil.h>

#include <QPainter>

namespace tavrino::ui {

namespace {

// Keeps text off the inset edge.
constexpr int kTextMargin = 2;

}  // namespace

void PaintFixedCell(QPainter& painter, const QRect& rect, const QPalette& palette,
                    const QString& text, Qt::Alignment alignment) {
    if (!(alignment & Qt::AlignHorizontal_Mask)) {
        alignment |= Qt::AlignLeft;
    }
    if (!(alignment & Qt::AlignVertical_Mask)) {
        alignment |= Qt::AlignVCenter;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, palette.button());
    qDrawShadePanel(&painter, rect, palette, /*sunken=*/true, 1);
    painter.setPen(palette.buttonText().color());
    painter.drawText(rect.adjusted(kTextMargin, 0, -kTextMargin, 0), static_cast<int>(alignment),
                     text);
    painter.restore();
}

FixedCellHeader::FixedCellHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    // A click on a fixed cell selects its row or column, as grids do.
    setSectionsClickable(true);
    setSectionResizeMode(QHeaderView::Interactive);
}

void FixedCellHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QString text = model()->headerData(logicalIndex, orientation()).toString();
    const auto alignment = static_cast<Qt::Alignment>(
        model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt());
    PaintFixedCell(*painter, rect, palette(), text, alignment);
}

}  // namespace tavrino::ui

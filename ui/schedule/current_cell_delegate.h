#pragma once

#include <QStyledItemDelegate>

namespace tavrino::ui {

// Draws the grid's cells as the style does, and marks the current cell, while the grid has the
// focus, with a 2-pixel frame that stands out from the cell by at least 3:1 (the WCAG contrast
// for such indicators) in light and dark palettes: in the highlight colour where it contrasts that
// much with the cell, else in the text colour (on a selected cell, or on a dark base).
class CurrentCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace tavrino::ui

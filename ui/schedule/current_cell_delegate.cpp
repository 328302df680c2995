#include "current_cell_delegate.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tavrino::ui {

namespace {

constexpr int kFrameWidth = 2;
constexpr double kLeastContrast = 3.0;

// WCAG 2 relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The first of the highlight, text and highlighted-text colours that stands out from the cell's
// background by the least contrast; the one that stands out most when none does.
QColor FrameColour(const QStyleOptionViewItem& option) {
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    const QColor background = option.state & QStyle::State_Selected
                                  ? option.palette.color(group, QPalette::Highlight)
                              : option.backgroundBrush.style() != Qt::NoBrush
                                  ? option.backgroundBrush.color()
                                  : option.palette.color(group, QPalette::Base);
    QColor best;
    double bestContrast = 0;
    for (const QPalette::ColorRole role :
         {QPalette::Highlight, QPalette::Text, QPalette::HighlightedText}) {
        const QColor candidate = option.palette.color(group, role);
        const double contrast = ContrastRatio(candidate, background);
        if (contrast >= kLeastContrast) {
            return candidate;
        }
        if (contrast > bestContrast) {
            best = candidate;
            bestContrast = contrast;
        }
    }
    return best;
}

}  // namespace

void CurrentCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    if (!(option.state & QStyle::State_HasFocus)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style's own focus mark is too faint: the cell is drawn without it, then framed.
    QStyleOptionViewItem unmarked = option;
    unmarked.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, unmarked, index);

    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QColor colour = FrameColour(cell);
    const QRect r = option.rect;
    painter->fillRect(QRect(r.left(), r.top(), r.width(), kFrameWidth), colour);
    painter->fillRect(QRect(r.left(), r.bottom() - kFrameWidth + 1, r.width(), kFrameWidth),
                      colour);
    painter->fillRect(QRect(r.left(), r.top(), kFrameWidth, r.height()), colour);
    painter->fillRect(QRect(r.right() - kFrameWidth + 1, r.top(), kFrameWidth, r.height()), colour);
}

}  // namespace tavrino::ui

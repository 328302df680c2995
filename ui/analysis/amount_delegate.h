#pragma once

#include <QStyledItemDelegate>

namespace tavrino::ui {

// Shows an amount typed into a cell as the window writes amounts, right-aligned: "10000" reads
// "10,000.00". The cell keeps the text as typed, and its editor shows that; a text that is no
// amount shows as typed.
class AmountDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace tavrino::ui

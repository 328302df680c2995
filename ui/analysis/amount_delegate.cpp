#include "amount_delegate.h"

#include "analysis_text.h"
#include "input_text.h"
#include "loan_error.h"

namespace tavrino::ui {

QString AmountDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    const QString typed = value.toString();
    if (typed.trimmed().isEmpty()) {
        return QStyledItemDelegate::displayText(value, locale);
    }
    try {
        return MoneyText(ReadAmount(typed, "the amount"));
    } catch (const LoanError&) {
        return typed;
    }
}

void AmountDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

}  // namespace tavrino::ui

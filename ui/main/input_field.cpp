#include "input_field.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <limits>

namespace tavrino::ui {

InputField::InputField(const QString& zeroText, QWidget* parent)
    : QLineEdit(parent), zeroText_(zeroText) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(std::numeric_limits<int>::max());
}

void InputField::SetBold(bool bold) {
    QFont boldOrRegular = font();
    boldOrRegular.setBold(bold);
    setFont(boldOrRegular);
}

void InputField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back from another window or a popup menu is no move into the field: the user's
    // selection stays as it was.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    selectAll();
    pressGaveFocus_ = event->reason() == Qt::MouseFocusReason;
}

void InputField::mousePressEvent(QMouseEvent* event) {
    const bool keepSelection = pressGaveFocus_ && event->button() == Qt::LeftButton;
    pressGaveFocus_ = false;
    if (keepSelection) {
        holdSelection_ = true;
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void InputField::mouseMoveEvent(QMouseEvent* event) {
    if (holdSelection_) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
    holdSelection_ = false;
    QLineEdit::mouseReleaseEvent(event);
}

void InputField::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    selectAll();
    holdSelection_ = true;
    event->accept();
}

}  // namespace tavrino::ui

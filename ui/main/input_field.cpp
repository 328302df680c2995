#include "input_field.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QMouseEvent>
#include <limits>

#include "input_field_accessible.h"

namespace tavrino::ui {

InputField::InputField(const QString& zeroText, QWidget* parent)
    : QLineEdit(parent), zeroText_(zeroText) {
    // Once for the program, before any field is read.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&InputFieldAccessible::Factory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(std::numeric_limits<int>::max());
}

void InputField::SetBold(bool bold) {
    if (font().bold() == bold) {
        return;
    }
    QFont boldOrRegular = font();
    boldOrRegular.setBold(bold);
    setFont(boldOrRegular);
    // Assistive technology hears the bold as the mark of a calculated result.
    for (const QAccessible::Event change :
         {QAccessible::DescriptionChanged, QAccessible::TextAttributeChanged}) {
        QAccessibleEvent event(this, change);
        QAccessible::updateAccessibility(&event);
    }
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

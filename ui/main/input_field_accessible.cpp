#include "input_field_accessible.h"

#include <QFontMetrics>

#include "input_field.h"

namespace tavrino::ui {

namespace {

// The caret offset of the IAccessible2 text calls.
constexpr int kCaretOffset = -2;

}  // namespace

InputFieldAccessible::InputFieldAccessible(InputField* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QAccessibleInterface* InputFieldAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String(InputField::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new InputFieldAccessible(static_cast<InputField*>(object));
    }
    return nullptr;
}

InputField& InputFieldAccessible::Field() const {
    return *static_cast<InputField*>(widget());
}

void* InputFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString InputFieldAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) {
        return Field().text();
    }
    const QString text = QAccessibleWidget::text(type);
    if (type == QAccessible::Description && Field().font().bold()) {
        return text.isEmpty() ? QStringLiteral("Calculated result")
                              : QStringLiteral("Calculated result. ") + text;
    }
    return text;
}

void InputFieldAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type == QAccessible::Value) {
        Field().setText(text);
        return;
    }
    QAccessibleWidget::setText(type, text);
}

QAccessible::State InputFieldAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

void InputFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && Field().hasSelectedText()) {
        *startOffset = Field().selectionStart();
        *endOffset = Field().selectionEnd();
    }
}

int InputFieldAccessible::selectionCount() const {
    return Field().hasSelectedText() ? 1 : 0;
}

void InputFieldAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void InputFieldAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Field().deselect();
    }
}

void InputFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        Field().setSelection(startOffset, endOffset - startOffset);
    }
}

int InputFieldAccessible::cursorPosition() const {
    return Field().cursorPosition();
}

void InputFieldAccessible::setCursorPosition(int position) {
    Field().setCursorPosition(position);
}

QString InputFieldAccessible::text(int startOffset, int endOffset) const {
    if (startOffset > endOffset) {
        return {};
    }
    return Field().text().mid(startOffset, endOffset - startOffset);
}

QString InputFieldAccessible::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textBeforeOffset(
        offset == kCaretOffset ? cursorPosition() : offset, boundaryType, startOffset, endOffset);
}

QString InputFieldAccessible::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textAfterOffset(
        offset == kCaretOffset ? cursorPosition() : offset, boundaryType, startOffset, endOffset);
}

QString InputFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    return QAccessibleTextInterface::textAtOffset(
        offset == kCaretOffset ? cursorPosition() : offset, boundaryType, startOffset, endOffset);
}

int InputFieldAccessible::characterCount() const {
    return static_cast<int>(Field().text().size());
}

QRect InputFieldAccessible::characterRect(int offset) const {
    const QString text = Field().text();
    if (offset < 0 || offset >= text.size()) {
        return {};
    }
    // The caret's place is all a line edit tells of its layout: the characters are measured from
    // it. The caret rectangle is centred on the caret.
    const QRect caret = Field().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(Field().font());
    const int x = caret.x() + caret.width() / 2 + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(Field().cursorPosition()));
    const QRect character(x, caret.y(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          metrics.height());
    return character.translated(Field().mapToGlobal(QPoint(0, 0)));
}

int InputFieldAccessible::offsetAtPoint(const QPoint& point) const {
    return Field().cursorPositionAt(Field().mapFromGlobal(point));
}

void InputFieldAccessible::scrollToSubstring(int startIndex, int endIndex) {
    Field().setCursorPosition(endIndex);
    Field().setCursorPosition(startIndex);
}

QString InputFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The whole text is in the field's one face: a single run.
    *startOffset = 0;
    *endOffset = characterCount();
    if (offset < 0 || offset > *endOffset) {
        *startOffset = *endOffset = offset;
        return {};
    }
    return QStringLiteral("font-weight:%1;").arg(Field().font().weight());
}

void InputFieldAccessible::deleteText(int startOffset, int endOffset) {
    Field().setText(Field().text().remove(startOffset, endOffset - startOffset));
}

void InputFieldAccessible::insertText(int offset, const QString& text) {
    Field().setText(Field().text().insert(offset, text));
}

void InputFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    Field().setText(Field().text().replace(startOffset, endOffset - startOffset, text));
}

}  // namespace tavrino::ui

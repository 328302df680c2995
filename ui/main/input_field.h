#pragma once

#include <QLineEdit>

namespace tavrino::ui {

// A field for one loan quantity: right-aligned, its whole text selected whenever the focus moves
// into it and on a double-click, shown bold while it holds a solved value. Assistive technology
// reads it through InputFieldAccessible, which tells the bold as a calculated result.
class InputField : public QLineEdit {
    Q_OBJECT
public:
    // zeroText is what the field shows when it is empty or its text was rejected.
    InputField(const QString& zeroText, QWidget* parent);

    const QString& ZeroText() const { return zeroText_; }
    void SetBold(bool bold);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString zeroText_;
    // The press that gave the field the focus keeps the selection of the whole text.
    bool pressGaveFocus_ = false;
    // Until the button is released, mouse moves must not shrink a whole-text selection.
    bool holdSelection_ = false;
};

}  // namespace tavrino::ui

#pragma once

#include <QPushButton>

namespace tavrino::ui {

// A push button whose access key (Alt with the letter after "&" in its caption) moves the focus to
// it before pressing it, as a mouse click does: the field being left is validated first.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override;
};

}  // namespace tavrino::ui

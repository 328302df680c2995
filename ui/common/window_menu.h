#pragma once

#include <QObject>

class QPoint;
class QWidget;

namespace tavrino::ui {

// The menu of a window's commands, which are the actions of `host`: the window itself, or the
// control whose menu is the window's. A right click on `host`, or on a control inside it that has
// no menu of its own, opens it at the pointer. Shift+F10 and the Menu key open it wherever the
// focus is in the window, beside the focused control, also from a field: a field's own edit menu
// stays on its right click. Assistive technology reads the menu as "<window title> commands".
class WindowMenu : public QObject {
public:
    explicit WindowMenu(QWidget& host);

    // Opens the menu beside the control that has the focus, as the keys do; returns once the menu
    // has closed and its command has run.
    void OpenAtFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open(const QPoint& global);

    QWidget& host_;
};

}  // namespace tavrino::ui

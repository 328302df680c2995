#include "command_button.h"

#include <QEvent>

namespace tavrino::ui {

bool CommandButton::event(QEvent* event) {
    // The only shortcut a button grabs is the access key of its caption.
    if (event->type() == QEvent::Shortcut) {
        setFocus(Qt::ShortcutFocusReason);
    }
    return QPushButton::event(event);
}

}  // namespace tavrino::ui

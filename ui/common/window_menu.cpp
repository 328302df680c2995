#include "window_menu.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

namespace tavrino::ui {

WindowMenu::WindowMenu(QWidget& host) : QObject(&host), host_(host) {
    host.setContextMenuPolicy(Qt::CustomContextMenu);
    // A list or table tells where it was clicked in its viewport.
    const auto* area = qobject_cast<QAbstractScrollArea*>(&host);
    QWidget* clicked = area != nullptr ? area->viewport() : &host;
    connect(&host, &QWidget::customContextMenuRequested, this,
            [this, clicked](const QPoint& at) { Open(clicked->mapToGlobal(at)); });
    // A shortcut of the window's: no field or list takes either key for itself.
    auto* keys = new QShortcut(host.window());
    keys->setKeys({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    keys->setContext(Qt::WindowShortcut);
    connect(keys, &QShortcut::activated, this, &WindowMenu::OpenAtFocus);
    // Where the platform turns the Menu key into a request for the focused control's menu, the
    // request reaches that control first: it is caught on the way for the whole application.
    qApp->installEventFilter(this);
}

void WindowMenu::OpenAtFocus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != host_.window()) {
        focus = &host_;
    }
    // Beside the text cursor of a field or the current cell of a table, as the platform places a
    // control's own menu; in the middle of any other control.
    const QRect cursor = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    Open(focus->mapToGlobal(cursor.isValid() ? cursor.center() : focus->rect().center()));
}

bool WindowMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu || !watched->isWidgetType() ||
        static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard ||
        static_cast<QWidget*>(watched)->window() != host_.window()) {
        return false;
    }
    Open(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
}

void WindowMenu::Open(const QPoint& global) {
    // Made afresh each time, as Qt makes a menu of actions: it shows the actions added since.
    QMenu menu(&host_);
    menu.setObjectName(QStringLiteral("windowMenu"));
    menu.setAccessibleName(host_.window()->windowTitle() + QStringLiteral(" commands"));
    menu.addActions(host_.actions());
    menu.exec(global);
}

}  // namespace tavrino::ui

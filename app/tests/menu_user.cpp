#include "menu_user.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QWidget>

namespace tavrino::ui::testing {

void RightClick(QWidget& widget, QPoint at) {
    QWidget* under = widget.childAt(at) != nullptr ? widget.childAt(at) : &widget;
    QContextMenuEvent event(QContextMenuEvent::Mouse, under->mapFrom(&widget, at),
                            widget.mapToGlobal(at));
    QApplication::sendEvent(under, &event);
}

}  // namespace tavrino::ui::testing

#include "modal_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QTimer>

namespace tavrino::ui {

SeenBox RunClosingBox(const std::function<void()>& action) {
    SeenBox seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || seen.shown) {
            return;
        }
        seen.shown = true;
        seen.text = box->text();
        seen.title = box->windowTitle();
        seen.detailedText = box->detailedText();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        const QCursor* cursor = QApplication::overrideCursor();
        seen.busyCursor = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
        box->buttons().constFirst()->click();
    });
    watch.start();
    action();
    return seen;
}

}  // namespace tavrino::ui

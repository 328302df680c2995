#include "secondary_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "app_icon.h"

namespace tavrino::ui {

SecondaryWindow::SecondaryWindow(QWidget* owner, Qt::WindowFlags flags, const char* name,
                                 const QString& title)
    : QWidget(owner, flags | Qt::Window) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(title);
    setWindowIcon(AppIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
}

void SecondaryWindow::BringToFront() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void SecondaryWindow::PlaceCentred(QSize size) {
    const QWidget* owner = parentWidget();
    const QRect screen =
        (owner ? owner->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                    size.boundedTo(screen.size() * 0.9), screen));
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

}  // namespace tavrino::ui

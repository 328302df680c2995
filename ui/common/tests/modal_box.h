#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace tavrino::ui {

// What a modal message box showed.
struct SeenBox {
    bool shown = false;
    QString text;
    QString title;
    QString detailedText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool busyCursor = false;  // the busy cursor was still showing over it
};

// Runs `action`, closing the first modal message box that it opens with that box's first button,
// and tells what the box showed. The box is closed from its own event loop, so the action can
// never hang on it.
SeenBox RunClosingBox(const std::function<void()>& action);

}  // namespace tavrino::ui

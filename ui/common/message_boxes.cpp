#include "message_boxes.h"

#include <QMessageBox>

namespace tavrino::ui {

namespace {

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
             const QString& details = {}) {
    QMessageBox box(icon, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    box.setDetailedText(details);
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& text, const QString& details) {
    ShowBox(parent, QMessageBox::Critical, text, details);
}

void ShowWarningBox(QWidget* parent, const QString& text) {
    ShowBox(parent, QMessageBox::Warning, text);
}

}  // namespace tavrino::ui

#pragma once

#include <QString>

class QWidget;

namespace tavrino::ui {

// Modal boxes titled "Error" with an OK button alone; their answer is never used.
void ShowErrorBox(QWidget* parent, const QString& text);    // the error (stop) icon
void ShowWarningBox(QWidget* parent, const QString& text);  // the warning icon

}  // namespace tavrino::ui

#pragma once

#include <QString>

class QWidget;

namespace tavrino::ui {

// Modal boxes titled "Error" with an OK button alone; their answer is never used.
// The error (stop) icon; `details`, when there are any, behind the box's Show Details button.
void ShowErrorBox(QWidget* parent, const QString& text, const QString& details = {});
void ShowWarningBox(QWidget* parent, const QString& text);  // the warning icon

}  // namespace tavrino::ui

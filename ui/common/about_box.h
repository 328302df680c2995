#pragma once

#include <QString>

class QWidget;

namespace tavrino::ui {

// What About Tavrino says: the program and its version, what it does, its licence and its
// publisher.
QString AboutText();

// About Tavrino: a modal box over `parent` with the program's icon.
void ShowAboutBox(QWidget* parent);

}  // namespace tavrino::ui

#pragma once

#include <QFont>

namespace tavrino::ui {

// The window fonts are named by their classic families; free substitutes of the same metrics
// class stand in where those are missing. Call once, after QApplication exists.
void InstallFontSubstitutes();

// "MS Sans Serif" at the given size.
QFont SansSerifFont(double pointSize, bool bold = false);

}  // namespace tavrino::ui

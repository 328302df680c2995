#pragma once

#include <QIcon>
#include <QPixmap>

namespace tavrino::ui {

// The program's icon: a red house outline on a white ground, drawn at the given size.
QPixmap AppIconPixmap(int size = 32);
QIcon AppIcon();

}  // namespace tavrino::ui

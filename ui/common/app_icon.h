#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tavrino::ui {

// The program's icon: a red house outline on a white ground, drawn at the given size. The image
// needs no application object, so the installed icon files are drawn by the same code.
QImage AppIconImage(int size = 32);
QPixmap AppIconPixmap(int size = 32);
QIcon AppIcon();

}  // namespace tavrino::ui

#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace tavrino::ui {

// The program's icon: a red house outline on a white ground. One drawing, in a 32 × 32 design
// grid, gives the images at every size and the scalable SVG, so the window icon and the installed
// icon files always agree. The image and the SVG need no application object.
QImage AppIconImage(int size = 32);
QPixmap AppIconPixmap(int size = 32);
QIcon AppIcon();
QString AppIconSvg();

}  // namespace tavrino::ui

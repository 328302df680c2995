#pragma once

#include <QCursor>
#include <QPixmap>

namespace tavrino::ui {

// A white hand with a black outline pointing up, 32 × 32 pixels on a transparent ground, the tip
// of its index finger at (12, 1).
QPixmap PointingHandPixmap();

// The link cursor: the pointing hand with its hot spot on the fingertip.
QCursor PointingHandCursor();

}  // namespace tavrino::ui

#include "ui_fonts.h"

#include <QStringList>

namespace tavrino::ui {

void InstallFontSubstitutes() {
    // Liberation Sans is metric-compatible with Arial and narrower than DejaVu Sans, so captions
    // sized for the classic fonts still fit their controls.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Arial Black", {"Liberation Sans", "DejaVu Sans"});
}

QFont SansSerifFont(double pointSize, bool bold) {
    QFont font("MS Sans Serif");
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

}  // namespace tavrino::ui

#include "regional_format.h"

#include <QLocale>

namespace tavrino::print {

NumberFormat RegionalNumberFormat() {
    const QLocale locale = QLocale::system();
    return {.decimalSeparator = locale.decimalPoint().toStdString(),
            .groupSeparator = locale.groupSeparator().toStdString()};
}

QString TypedNumberText(double value) {
    return QString::fromStdString(ShortestText(value, RegionalNumberFormat()));
}

}  // namespace tavrino::print

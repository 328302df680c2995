#include "regional_format.h"

#include <QLocale>

#include "publisher.h"

namespace tavrino::ui {

NumberFormat RegionalNumberFormat() {
    const QLocale locale = QLocale::system();
    return {.decimalSeparator = locale.decimalPoint().toStdString(),
            .groupSeparator = locale.groupSeparator().toStdString()};
}

print::ReportStyle RegionalReportStyle() {
    return {.format = RegionalNumberFormat(), .publisherName = kPublisherSiteName};
}

QString TypedNumberText(double value) {
    return QString::fromStdString(ShortestText(value, RegionalNumberFormat()));
}

}  // namespace tavrino::ui

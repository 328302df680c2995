/*
 * Turns the system locale's decimal and group separators into the number format that the report
 * style and typed-number text both use.
 */
#include "regional_format.h"

#include <QLocale>

#include "publisher.h"

namespace tavrino::print {

NumberFormat RegionalNumberFormat() {
    const QLocale locale = QLocale::system();
    return {.decimalSeparator = locale.decimalPoint().toStdString(),
            .groupSeparator = locale.groupSeparator().toStdString()};
}

ReportStyle RegionalReportStyle() {
    return {.format = RegionalNumberFormat(), .publisherName = kPublisherSiteName};
}

// The locale is read afresh on each call, so a change to the regional settings shows in the next
// number.
QString TypedNumberText(double value) {
    return QString::fromStdString(ShortestText(value, RegionalNumberFormat()));
}

}  // namespace tavrino::print

#pragma once

#include <QString>

#include "number_text.h"
#include "report.h"

namespace tavrino::print {

// The decimal and thousands separators of the user's regional settings (QLocale::system()),
// for every number the windows and the reports show or read.
NumberFormat RegionalNumberFormat();

// The style of the reports the windows print and save: numbers in the regional format, the
// publisher's name in their titles, dates as YYYY-MM-DD.
ReportStyle RegionalReportStyle();

// ShortestText of the value in the regional format: a figure shown as the user could have typed
// it, which a field reads back to the same double.
QString TypedNumberText(double value);

}  // namespace tavrino::print

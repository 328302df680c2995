#pragma once

#include <QString>

#include "number_text.h"

namespace tavrino::print {

// The decimal and thousands separators of the user's regional settings (QLocale::system()),
// for every number the windows and the reports show or read.
NumberFormat RegionalNumberFormat();

// ShortestText of the value in the regional format: a figure shown as the user could have typed
// it, which a field reads back to the same double.
QString TypedNumberText(double value);

}  // namespace tavrino::print

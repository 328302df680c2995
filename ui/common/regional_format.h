#pragma once

#include "number_text.h"

namespace tavrino::ui {

// The decimal and thousands separators of the user's regional settings (QLocale::system()),
// for every number the windows and the reports show or read.
NumberFormat RegionalNumberFormat();

}  // namespace tavrino::ui

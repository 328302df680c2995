#pragma once

#include <string>

#include "number_text.h"

namespace tavrino::print {

// Separators that any spreadsheet reads, whatever the regional settings: "." and no grouping.
inline const NumberFormat kPlainNumberFormat{.decimalSeparator = ".", .groupSeparator = ""};

// Appends PictureText(value, MoneyPicture, kPlainNumberFormat) to `out`: 1234.50, .50, -880.00.
// Files of millions of rows write four amounts a row, so the text is made here without the
// general picture machinery wherever the cents are plain to see, and by PictureText itself for
// the rest (amounts near a tie of the cents, or of a hundred billion and more).
void AppendPlainMoney(std::string& out, double value);

}  // namespace tavrino::print

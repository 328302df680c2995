#pragma once

#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tavrino::ui {

// What the user types into the Loan Analysis window, read in the regional number format. Each
// fails with LoanError naming `what` and the text.

// An amount; an empty text is no amount, 0.
double ReadAmount(const QString& text, const std::string& what);

// A number given as a rate in percent.
double ReadRate(const QString& text, const std::string& what);

// A period number, rounded to a whole number.
std::int64_t ReadPeriod(const QString& text, const std::string& what);

// A date in the regional short format with the whole year, or as YYYY-MM-DD; none for any other
// text. A two-digit year is not taken: it could be read in the wrong century.
std::optional<std::chrono::year_month_day> ReadDate(const QString& text);

}  // namespace tavrino::ui

#pragma once

#include <QDate>
#include <QString>
#include <chrono>
#include <cstdint>

#include "loan_state.h"
#include "payment_calendar.h"

namespace tavrino::ui {

// How the Loan Analysis window writes its figures: money through the money picture as the schedule
// grid does, and counts in thousands, both in the regional number format; dates in the regional
// short format, always with the whole year (a loan outlives a two-digit year).

QString MoneyText(double amount);
QString CountText(std::int64_t count);
QString DateText(std::chrono::sys_days date);
// The regional short date format with the whole year, for showing and reading dates.
QString DateFormat();
// "2 years, 5 months, 3 days"; "none" for no time at all.
QString DurationText(const MonthsAndDays& time);
// The loan in one line: what is borrowed, at what rate, paid how often, how long and by how much.
QString LoanText(const LoanState& loan);

// Dates between the calendar types of the engine and of Qt. QDate counts days far beyond the years
// std::chrono::year can name, as the engine's dates do.
QDate ToQDate(std::chrono::sys_days date);
std::chrono::year_month_day FromQDate(QDate date);

}  // namespace tavrino::ui

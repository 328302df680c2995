#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "payment_calendar.h"

namespace tavrino {

// Dates as text in ISO 8601's calendar form, YYYY-MM-DD (2025-01-31), the form any spreadsheet
// reads whatever the regional settings. Years past 9999, which schedules of millions of periods
// reach, take the standard's expanded form: a sign and as many digits as the year has
// (+10358-04-30); years before 1 take a minus sign (-0001-12-31). Loan files, CSV, JSON, reports
// and the command line all write and read dates through these functions.

void AppendIsoDate(std::string& out, std::chrono::sys_days date);
std::string IsoDate(std::chrono::sys_days date);

// The year, month and day that `text` writes in either form, or none for any other text. The
// month and day are two digits each but not necessarily a date of the calendar: see
// YearMonthDayOf.
std::optional<CivilDate> ReadIsoDate(std::string_view text);

// The date of the calendar that `date` names, or none for a month or day that does not exist or a
// year beyond those std::chrono::year can name.
std::optional<std::chrono::year_month_day> YearMonthDayOf(const CivilDate& date);

}  // namespace tavrino

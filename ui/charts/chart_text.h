#pragma once

#include <QString>
#include <chrono>
#include <vector>

#include "analysis_schedule.h"

namespace tavrino::ui {

// The figures of a chart in words, for the description that assistive technology reads in place
// of the picture; numbers in the regional format.

// An amount with two decimals and its whole part always shown: "100,000.00", "0.00".
QString ChartAmountText(double amount);

// The month of a date and its year, the month named in the regional language: "January 2027".
QString ChartMonthText(std::chrono::sys_days date);

// A balance from its first point to its last: "from 100,000.00 in January 2027 to 0.00 in
// October 2044"; empty for no points.
QString BalanceRunText(const std::vector<BalancePoint>& curve);

}  // namespace tavrino::ui

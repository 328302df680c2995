#pragma once

#include <QString>
#include <chrono>
#include <vector>

#include "analysis_schedule.h"
#include "line_chart.h"

namespace tavrino::ui {

// A date on the x axis of a LineChart: its year and the fraction of the year gone before it.
double YearPosition(std::chrono::sys_days date);

// The balance of a loan over time as a chart line.
ChartLine BalanceLine(const QString& name, const std::vector<BalancePoint>& curve);

}  // namespace tavrino::ui

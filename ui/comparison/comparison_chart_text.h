#pragma once

#include <QString>
#include <vector>

#include "comparison_table.h"

namespace tavrino::ui {

// What the balance chart of Compare Loans shows, in words for assistive technology: "Balance of
// each loan: Main window from 100,000.00 in December 2026 to 0.00 in November 2056; Pinned 1
// from ...". A loan without figures has no line and is not named.
QString ComparisonChartText(const std::vector<ComparisonColumn>& columns);

// What the chart of the costs if repaid shows, in the same words: "Cost if repaid of each loan:
// Main window from 100,300.00 in December 2026 to 215,838.19 in December 2056; ...". A loan without
// cost figures is not named.
QString RepaymentCostChartText(const std::vector<ComparisonColumn>& columns);

}  // namespace tavrino::ui

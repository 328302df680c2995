#pragma once

#include <QString>

#include "loan_analysis.h"
#include "yearly_summary.h"

namespace tavrino::ui {

// What the Loan Analysis charts show, in words for assistive technology.

// "Balance from 100,000.00 in December 2024 to 0.00 in November 2054", and with extra payments
// "; with extra payments paid off 12 years, 2 months sooner".
QString BalanceChartText(const LoanAnalysis& analysis);

// "Interest and principal per year from 2025 to 2054: interest 5,929.27 in 2025 and 165.13 in
// 2054, principal 1,265.33 in 2025 and 6,991.96 in 2054; principal first exceeds interest in
// 2041". Reads every year up to the one where principal first exceeds interest.
QString YearChartText(const YearlySummary& years);

}  // namespace tavrino::ui

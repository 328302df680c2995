#pragma once

#include <string>

#include "loan_costs.h"

namespace tavrino::cli {

// The costs and their figures as a JSON object, written to stand as the value of a member of the
// result's object: loan_date, points, fees, fees_financed as given or taken by default, then
// points_amount, odd_days_interest, paid_at_signing, prepaid_finance_charge, amount_financed,
// finance_charge, total_of_payments, apr_us (every rate found, lowest first, as tavrino rate
// gives them: one for a loan), apr_us_unit_period, apr_us_unit_periods_per_year, aprc_eu and
// effective_annual_rate. Rates are in percent a year; numbers in the shortest text that reads
// back as the same double, dates YYYY-MM-DD.
std::string CostsJson(const LoanCosts& costs, const CostFigures& figures);

}  // namespace tavrino::cli

#pragma once

#include "json_writer.h"
#include "loan_costs.h"

namespace tavrino::cli {

// The costs and their figures as members of the object `json` is writing: loan_date, points, fees,
// fees_financed as given or taken by default, then points_amount, odd_days_interest,
// paid_at_signing, prepaid_finance_charge, amount_financed, finance_charge, total_of_payments,
// apr_us (every rate found, lowest first, as tavrino rate gives them: one for a loan),
// apr_us_unit_period, apr_us_unit_periods_per_year, aprc_eu and effective_annual_rate. Rates are in
// percent a year; numbers in the shortest text that reads back as the same double, dates
// YYYY-MM-DD.
void WriteCostsJson(JsonWriter& json, const LoanCosts& costs, const CostFigures& figures);

}  // namespace tavrino::cli

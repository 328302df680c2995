#include "cost_json.h"

#include "iso_date.h"

namespace tavrino::cli {

void WriteCostsJson(JsonWriter& json, const LoanCosts& costs, const CostFigures& figures) {
    json.Text("loan_date", IsoDate(figures.loanDate));
    json.Number("points", costs.points);
    json.Number("fees", costs.feesAtSigning);
    json.Number("fees_financed", costs.feesFinanced);
    json.Number("points_amount", figures.points);
    json.Number("odd_days_interest", figures.oddDaysInterest);
    json.Number("paid_at_signing", figures.paidAtSigning);
    json.Number("prepaid_finance_charge", figures.prepaidFinanceCharge);
    json.Number("amount_financed", figures.amountFinanced);
    json.Number("finance_charge", figures.financeCharge);
    json.Number("total_of_payments", figures.totalOfPayments);
    json.Numbers("apr_us", figures.aprUs.rates);
    json.Text("apr_us_unit_period", figures.aprUs.unitPeriod.Name());
    json.Number("apr_us_unit_periods_per_year", figures.aprUs.unitPeriod.PerYear());
    json.Numbers("aprc_eu", figures.aprcEu);
    json.Number("effective_annual_rate", figures.effectiveAnnualRate);
}

}  // namespace tavrino::cli

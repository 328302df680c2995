#include "cost_json.h"

#include <string_view>
#include <vector>

#include "command_numbers.h"
#include "iso_date.h"

namespace tavrino::cli {

std::string CostsJson(const LoanCosts& costs, const CostFigures& figures) {
    std::string json = "{";
    const auto member = [&json](std::string_view name) {
        json += json.size() > 1 ? ",\n    \"" : "\n    \"";
        json += name;
        json += "\": ";
    };
    const auto text = [&](std::string_view name, const std::string& value) {
        member(name);
        json += '"' + value + '"';
    };
    const auto number = [&](std::string_view name, double value) {
        member(name);
        AppendShortest(json, value);
    };
    const auto numbers = [&](std::string_view name, const std::vector<double>& values) {
        member(name);
        json += '[';
        for (std::size_t k = 0; k < values.size(); ++k) {
            json += k == 0 ? "" : ", ";
            AppendShortest(json, values[k]);
        }
        json += ']';
    };
    text("loan_date", IsoDate(figures.loanDate));
    number("points", costs.points);
    number("fees", costs.feesAtSigning);
    number("fees_financed", costs.feesFinanced);
    number("points_amount", figures.points);
    number("odd_days_interest", figures.oddDaysInterest);
    number("paid_at_signing", figures.paidAtSigning);
    number("prepaid_finance_charge", figures.prepaidFinanceCharge);
    number("amount_financed", figures.amountFinanced);
    number("finance_charge", figures.financeCharge);
    number("total_of_payments", figures.totalOfPayments);
    numbers("apr_us", figures.aprUs.rates);
    text("apr_us_unit_period", figures.aprUs.unitPeriod.Name());
    number("apr_us_unit_periods_per_year", figures.aprUs.unitPeriod.PerYear());
    numbers("aprc_eu", figures.aprcEu);
    number("effective_annual_rate", figures.effectiveAnnualRate);
    json += "\n  }";
    return json;
}

}  // namespace tavrino::cli

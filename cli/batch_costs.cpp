#include "batch_costs.h"

#include <chrono>
#include <string>
#include <vector>

#include "analysis_options.h"
#include "command_numbers.h"
#include "cost_options.h"
#include "cost_report.h"
#include "iso_date.h"
#include "number_text.h"

namespace tavrino::cli {

namespace {

void WriteRates(print::CsvWriter& out, const std::vector<double>& rates) {
    if (rates.size() == 1) {
        AppendShortestText(out.UnquotedField(), rates.front());
        return;
    }
    out.Field(print::RatesText(rates, [](double rate) {
        std::string text;
        AppendShortestText(text, rate);
        return text;
    }));
}

}  // namespace

const std::array<CostColumn, 4> kCostColumns = {{
    {"loan_date",
     [](LoanCosts& costs, std::string_view text) {
         costs.loanDate = std::chrono::sys_days{ParseDate(text)};
     }},
    {"points", [](LoanCosts& costs, std::string_view text) { costs.points = ParseNumber(text); }},
    {"fees",
     [](LoanCosts& costs, std::string_view text) { costs.feesAtSigning = ParseNumber(text); }},
    {"fees_financed",
     [](LoanCosts& costs, std::string_view text) { costs.feesFinanced = ParseNumber(text); }},
}};

CostFigures BatchCostFigures(const SolvedLoan& loan, const LoanCosts& costs) {
    const LoanState& state = loan.state;
    return PlainCostFiguresOf(
        state, DefaultFirstPaymentDate(costs, state.PeriodsPerYear, state.UpFront == 1), costs);
}

void WriteCosts(print::CsvWriter& out, const LoanCosts& costs, const CostFigures& figures) {
    AppendIsoDate(out.UnquotedField(), figures.loanDate);
    AppendShortestText(out.UnquotedField(), costs.points);
    AppendShortestText(out.UnquotedField(), costs.feesAtSigning);
    AppendShortestText(out.UnquotedField(), costs.feesFinanced);
}

void WriteCostFigures(print::CsvWriter& out, const CostFigures& figures) {
    AppendShortestText(out.UnquotedField(), figures.amountFinanced);
    AppendShortestText(out.UnquotedField(), figures.financeCharge);
    WriteRates(out, figures.aprUs.rates);
    WriteRates(out, figures.aprcEu);
}

}  // namespace tavrino::cli

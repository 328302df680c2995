#pragma once

#include <array>
#include <string_view>

#include "csv_writer.h"
#include "loan_costs.h"
#include "loan_request.h"

namespace tavrino::cli {

// A column of a batch that gives one of a loan's costs, as the solve option of that name does, and
// how its text sets it. The setter fails with InputError.
struct CostColumn {
    std::string_view name;
    void (*set)(LoanCosts& costs, std::string_view text);
};

extern const std::array<CostColumn, 4> kCostColumns;  // loan_date, points, fees, fees_financed

// The columns of the figures the costs come to, as solve's result has them.
inline constexpr std::array<std::string_view, 4> kCostFigureColumns = {
    "amount_financed", "finance_charge", "apr_us", "aprc_eu"};

// The cost figures of a solved loan, as tavrino solve works them out with the same costs and no
// Loan Analysis options. Fails with LoanError.
CostFigures BatchCostFigures(const SolvedLoan& loan, const LoanCosts& costs);

// The costs a row was worked out with, the loan date filled in where none was given: the fields
// of kCostColumns.
void WriteCosts(print::CsvWriter& out, const LoanCosts& costs, const CostFigures& figures);

// The fields of kCostFigureColumns. A rate is a number in percent a year; flows with several
// rates give them in words, lowest first: "these flows have several rates: 1.5, 9.25".
void WriteCostFigures(print::CsvWriter& out, const CostFigures& figures);

}  // namespace tavrino::cli

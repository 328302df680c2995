#pragma once

#include <QCommandLineParser>
#include <chrono>
#include <cstdint>
#include <optional>

#include "loan_costs.h"

namespace tavrino::cli {

// --loan-date, --points, --fees and --fees-financed.
void AddCostOptions(QCommandLineParser& parser);

// The costs of `base` (a loan file's, or none) with those the options give in their place; none
// when neither gives any. Fails with InputError, naming the option and the text.
std::optional<LoanCosts> CostsOf(const QCommandLineParser& parser, std::optional<LoanCosts> base);

// The first payment when none is given: one regular period after the loan date when the costs
// give one, otherwise the first day of next month, as in the Loan Analysis window.
std::chrono::year_month_day DefaultFirstPaymentDate(const std::optional<LoanCosts>& costs,
                                                    std::int16_t periodsPerYear, bool upFront);

}  // namespace tavrino::cli

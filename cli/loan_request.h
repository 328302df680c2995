#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "loan_costs.h"
#include "loan_keywords.h"
#include "loan_quantity.h"
#include "loan_state.h"

namespace tavrino::cli {

// The values the keywords name (see loan_keywords.h). Each fails with InputError for a text that
// names none of its values.
Quantity ParseQuantity(std::string_view text);
std::int16_t ParsePeriodsPerYear(std::string_view text);
bool ParseUpFront(std::string_view text);

// One loan as the command line or a batch row asks for it, in the window's terms: the rate is the
// annual nominal rate in percent, the periods count periods of the frequency.
struct LoanRequest {
    // By Quantity; the periods hold a whole number in the 32-bit range.
    std::array<std::optional<double>, 5> given;
    std::int16_t periodsPerYear = 12;
    bool upFront = false;
    std::optional<Quantity> solve;   // none: the one quantity not given
    std::optional<LoanCosts> costs;  // none: the loan's costs are not asked for
};

// Sets a quantity of the request from its text. Fails with InputError.
void SetQuantity(LoanRequest& request, Quantity quantity, std::string_view text);

struct SolvedLoan {
    Quantity solved = Quantity::PV;
    LoanState state;  // as the window's state after the Calculate button of that quantity
};

// Solves the request with the Calc* that the window's Calculate button of that quantity runs, on
// a loan state set up as the window sets it: a quantity not given is 0. Unless the request names
// the quantity to solve, it is the one of pv, payment, rate and periods not given, or fv when
// those four are given. Fails with InputError when that leaves no single quantity, and with
// LoanError when the loan has no solution.
SolvedLoan SolveLoan(const LoanRequest& request);

}  // namespace tavrino::cli

#include "loan_request.h"

#include <array>
#include <string>
#include <vector>

#include "command_numbers.h"
#include "loan_quantity.h"
#include "payment_terms.h"
#include "solve.h"

namespace tavrino::cli {

namespace {

std::size_t Index(Quantity quantity) {
    return static_cast<std::size_t>(quantity);
}

template <typename Value, std::size_t Count>
Value Named(const std::array<Keyword<Value>, Count>& keywords, std::string_view text) {
    if (const std::optional<Value> value = ValueNamed(keywords, text)) {
        return *value;
    }
    throw InputError('"' + std::string(text) + "\" is not one of " + WordList(keywords));
}

// The quantity to solve: the named one, or else the only one of the first four not given, or
// else the future balance. A future balance not given is 0, as in the window's field.
Quantity ToSolve(const LoanRequest& request) {
    if (request.solve) {
        return *request.solve;
    }
    std::vector<Quantity> missing;
    for (const Quantity quantity : kQuantities) {
        if (quantity != Quantity::FV && !request.given[Index(quantity)]) {
            missing.push_back(quantity);
        }
    }
    if (missing.size() == 1) {
        return missing.front();
    }
    if (missing.empty()) {
        if (request.given[Index(Quantity::FV)]) {
            throw InputError("every quantity is given: name the one to solve");
        }
        return Quantity::FV;
    }
    std::string names;
    for (std::size_t k = 0; k < missing.size(); ++k) {
        names += k == 0 ? "" : k + 1 == missing.size() ? " and " : ", ";
        names += WordOf(kQuantityKeywords, missing[k]);
    }
    throw InputError(names + " are not given: name the one to solve");
}

}  // namespace

Quantity ParseQuantity(std::string_view text) {
    return Named(kQuantityKeywords, text);
}

std::int16_t ParsePeriodsPerYear(std::string_view text) {
    return Named(kFrequencyKeywords, text);
}

bool ParseUpFront(std::string_view text) {
    return Named(kTimingKeywords, text);
}

void SetQuantity(LoanRequest& request, Quantity quantity, std::string_view text) {
    request.given[Index(quantity)] =
        quantity == Quantity::Periods ? ParseWholeNumber(text) : ParseNumber(text);
}

SolvedLoan SolveLoan(const LoanRequest& request) {
    SolvedLoan loan{.solved = ToSolve(request), .state = {}};
    LoanState& state = loan.state;
    ResetLoanState(state);
    SetPeriodsPerYear(state, request.periodsPerYear);
    SetUpFront(state, request.upFront);
    for (const Quantity quantity : kQuantities) {
        SetQuantityOf(state, quantity, request.given[Index(quantity)].value_or(0));
    }
    Solve(state, loan.solved);
    return loan;
}

}  // namespace tavrino::cli

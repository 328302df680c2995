#include "loan_request.h"

#include <array>
#include <string>
#include <vector>

#include "command_numbers.h"
#include "payment_terms.h"
#include "solve.h"

namespace tavrino::app {

namespace {

constexpr std::array<std::string_view, 5> kQuantityNames = {"pv", "payment", "rate", "periods",
                                                            "fv"};

struct Frequency {
    std::string_view name;
    std::int16_t periodsPerYear;
};
constexpr std::array<Frequency, 3> kFrequencies = {
    {{"weekly", 52}, {"biweekly", 26}, {"monthly", 12}}};

std::size_t Index(Quantity quantity) {
    return static_cast<std::size_t>(quantity);
}

[[noreturn]] void NotOneOf(std::string_view text, std::string_view values) {
    throw InputError('"' + std::string(text) + "\" is not one of " + std::string(values));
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
        names += NameOf(missing[k]);
    }
    throw InputError(names + " are not given: name the one to solve");
}

}  // namespace

std::string_view NameOf(Quantity quantity) {
    return kQuantityNames.at(Index(quantity));
}

std::string_view FrequencyName(std::int16_t periodsPerYear) {
    for (const Frequency& frequency : kFrequencies) {
        if (frequency.periodsPerYear == periodsPerYear) {
            return frequency.name;
        }
    }
    return {};
}

std::string_view TimingName(bool upFront) {
    return upFront ? "upfront" : "arrears";
}

Quantity ParseQuantity(std::string_view text) {
    for (const Quantity quantity : kQuantities) {
        if (NameOf(quantity) == text) {
            return quantity;
        }
    }
    NotOneOf(text, "pv, payment, rate, periods, fv");
}

std::int16_t ParsePeriodsPerYear(std::string_view text) {
    for (const Frequency& frequency : kFrequencies) {
        if (frequency.name == text) {
            return frequency.periodsPerYear;
        }
    }
    NotOneOf(text, "weekly, biweekly, monthly");
}

bool ParseUpFront(std::string_view text) {
    if (text == TimingName(false) || text == TimingName(true)) {
        return text == TimingName(true);
    }
    NotOneOf(text, "arrears, upfront");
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
    const auto value = [&request](Quantity quantity) {
        return request.given[Index(quantity)].value_or(0);
    };
    state.PV = value(Quantity::PV);
    state.pmt = value(Quantity::Payment);
    state.i = value(Quantity::Rate);
    state.n = static_cast<std::int32_t>(value(Quantity::Periods));
    state.FV = value(Quantity::FV);
    switch (loan.solved) {
        case Quantity::PV:
            CalcPV(state);
            break;
        case Quantity::Payment:
            Calcpmt(state);
            break;
        case Quantity::Rate:
            Calci(state);
            break;
        case Quantity::Periods:
            Calcn(state);
            break;
        case Quantity::FV:
            CalcFV(state);
            break;
    }
    return loan;
}

double ValueOf(const LoanState& state, Quantity quantity) {
    switch (quantity) {
        case Quantity::PV:
            return state.PV;
        case Quantity::Payment:
            return state.pmt;
        case Quantity::Rate:
            return state.i;
        case Quantity::Periods:
            return state.n;
        case Quantity::FV:
            return state.FV;
    }
    return 0;
}

}  // namespace tavrino::app

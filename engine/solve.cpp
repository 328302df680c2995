#include "solve.h"

#include <cmath>
#include <limits>

#include "annuity.h"
#include "loan_error.h"

namespace tavrino {

// The state holds the payment and the future balance as positive amounts; the equation sees them
// as money paid out, so they enter with their signs changed.

double CalcPV(LoanState& state) {
    const double pv =
        annuity::PV(RatePerPeriod(state), state.n, -state.pmt, -state.FV, state.UpFront);
    state.PV = pv;
    return pv;
}

double Calcpmt(LoanState& state) {
    const double pmt =
        -annuity::PMT(RatePerPeriod(state), state.n, state.PV, -state.FV, state.UpFront);
    state.pmt = pmt;
    return pmt;
}

double Calci(LoanState& state) {
    const double rate = annuity::RATE(state.n, -state.pmt, state.PV, -state.FV, state.UpFront);
    const double i = (rate * state.PeriodsPerYear) * 100;
    if (!std::isfinite(i)) {
        throw LoanError("the interest rate is beyond the range of numbers");
    }
    state.i = i;
    return i;
}

std::int32_t Calcn(LoanState& state) {
    const double periods = std::round(
        annuity::NPER(RatePerPeriod(state), -state.pmt, state.PV, -state.FV, state.UpFront));
    if (!(periods >= std::numeric_limits<std::int32_t>::min() &&
          periods <= std::numeric_limits<std::int32_t>::max())) {
        throw LoanError("the number of periods is beyond the 32-bit range");
    }
    state.n = static_cast<std::int32_t>(periods);
    return state.n;
}

double CalcFV(LoanState& state) {
    const double fv =
        -annuity::FV(RatePerPeriod(state), state.n, -state.pmt, state.PV, state.UpFront);
    state.FV = fv;
    return fv;
}

double Solve(LoanState& state, Quantity quantity) {
    switch (quantity) {
        case Quantity::PV:
            return CalcPV(state);
        case Quantity::Payment:
            return Calcpmt(state);
        case Quantity::Rate:
            return Calci(state);
        case Quantity::Periods:
            return Calcn(state);
        case Quantity::FV:
            return CalcFV(state);
    }
    throw LoanError("no such quantity");
}

}  // namespace tavrino

#include "loan_totals.h"

#include <cmath>
#include <string>

#include "loan_error.h"

namespace tavrino {

namespace {

double Finite(double value, const char* what) {
    if (!std::isfinite(value)) {
        throw LoanError(std::string(what) + " lies beyond the range of a double");
    }
    return value;
}

}  // namespace

double TotalPayments(const LoanState& state) {
    return Finite(static_cast<double>(state.n) * state.pmt, "the total of payments");
}

double TotalInterest(const LoanState& state) {
    const double payments = static_cast<double>(state.n) * state.pmt;
    return Finite((payments - state.PV) + state.FV, "the total of interest");
}

}  // namespace tavrino

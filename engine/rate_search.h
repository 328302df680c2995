#pragma once

namespace tavrino::annuity {

// RATE's search: see annuity.h. Fails with LoanError when no rate above −1 solves the equation.
double SearchRate(double nper, double pmt, double pv, double fv, int type);

}  // namespace tavrino::annuity

#pragma once

namespace tavrino::annuity {

// The five annuity functions of OpenFormula, with its argument order and sign convention: money
// received is positive, money paid out negative, and every solution satisfies
//
//     pv·(1 + rate)^nper + pmt·(1 + rate·type)·((1 + rate)^nper − 1) / rate + fv = 0
//
// (pv + pmt·nper + fv = 0 when rate is 0). type is 1 for payments at the start of each period,
// 0 for payments at its end. Where the equation has no finite answer, or the answer lies beyond
// the range of a double, they fail with LoanError instead of returning a value.

double PV(double rate, double nper, double pmt, double fv, int type);
double FV(double rate, double nper, double pmt, double pv, int type);
double PMT(double rate, double nper, double pv, double fv, int type);
double NPER(double rate, double pmt, double pv, double fv, int type);

// The rate per period above −1 that solves the equation; where several do, the one of least
// absolute value; 0 where every rate does. Fails when none does.
double RATE(double nper, double pmt, double pv, double fv, int type);

}  // namespace tavrino::annuity

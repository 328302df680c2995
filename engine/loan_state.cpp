#include "loan_state.h"

namespace tavrino {

void ResetLoanState(LoanState& state) {
    state.PV = 0;
    state.FV = 0;
    state.pmt = 0;
    state.i = 0;
    state.n = 0;
    state.UpFront = 0;
    state.TimingName = "In Arears";
    state.PeriodsPerYear = 12;
    state.PeriodName = "months";
}

LoanState LoanTermsOf(const LoanState& state) {
    LoanState terms;
    terms.PV = state.PV;
    terms.pmt = state.pmt;
    terms.i = state.i;
    terms.n = state.n;
    terms.FV = state.FV;
    terms.UpFront = state.UpFront;
    terms.TimingName = state.TimingName;
    terms.PeriodsPerYear = state.PeriodsPerYear;
    terms.PeriodName = state.PeriodName;
    return terms;
}

double RatePerPeriod(const LoanState& state) {
    return (state.i / static_cast<double>(state.PeriodsPerYear)) / 100;
}

}  // namespace tavrino

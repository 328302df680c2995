#pragma once

#include <cstdint>

#include "loan_state.h"
#include "payment_terms.h"
#include "schedule_procedures.h"
#include "solve.h"

namespace tavrino {

// A loan state with the given quantities, timing and payments per year.
inline LoanState Loan(double pv, double pmt, double i, std::int32_t n, double fv,
                      bool upFront = false, std::int16_t perYear = 12) {
    LoanState state;
    state.PV = pv;
    state.pmt = pmt;
    state.i = i;
    state.n = n;
    state.FV = fv;
    SetUpFront(state, upFront);
    SetPeriodsPerYear(state, perYear);
    return state;
}

// A loan whose payment has been solved and whose schedule has been built, as a payment solve
// leaves it.
inline LoanState SolvedForPayment(double pv, double i, std::int32_t n, bool upFront = false) {
    LoanState state = Loan(pv, 0, i, n, 0, upFront);
    Calcpmt(state);
    EraseSchedule(state);
    BuildSchedule(state);
    return state;
}

}  // namespace tavrino

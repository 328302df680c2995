#include "schedule_procedures.h"

#include "loan_error.h"

namespace tavrino {

void EraseSchedule(LoanState& state) {
    state.Schedule = AmortizationSchedule();
}

void BuildSchedule(LoanState& state) {
    // Let the old rows go before the new ones are taken.
    EraseSchedule(state);
    state.Schedule = AmortizationSchedule::Build({.PV = state.PV,
                                                  .pmt = state.pmt,
                                                  .rate = RatePerPeriod(state),
                                                  .n = state.n,
                                                  .FV = state.FV,
                                                  .upFront = state.UpFront == 1});
    if (!state.Schedule.Complete()) {
        throw LoanError("a figure of the schedule is beyond the range of numbers");
    }
}

}  // namespace tavrino

#pragma once

#include <cstdint>

#include "amortization_schedule.h"
#include "fixed_text.h"

namespace tavrino {

// The one shared record of a run: the five loan quantities in the user's terms (positive amounts
// for an ordinary loan), the payment timing and frequency with their printed names, and the
// schedule of the last solve. The application owns the only instance and hands it by reference
// to whoever reads or writes it.
struct LoanState {
    double PV = 0;             // present balance
    double pmt = 0;            // regular payment
    double i = 0;              // annual nominal rate in percent
    std::int32_t n = 0;        // number of periods
    double FV = 0;             // future balance
    std::uint8_t UpFront = 0;  // 1: paid at the start of each period, 0: at its end
    FixedText<9> TimingName{"In Arears"};
    std::int16_t PeriodsPerYear = 12;
    FixedText<10> PeriodName{"months"};
    AmortizationSchedule Schedule;
};

// Puts every quantity back to its start value; the schedule is left alone.
void ResetLoanState(LoanState& state);

// The loan's quantities and terms without its schedule: a copy that holds none of the original's
// memory and is not changed by a later build of the original's schedule.
LoanState LoanTermsOf(const LoanState& state);

// The interest rate of one period, as a fraction.
double RatePerPeriod(const LoanState& state);

}  // namespace tavrino

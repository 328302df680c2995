#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "cash_flows.h"
#include "month_count.h"
#include "unit_period.h"

namespace tavrino {

// The annual percentage rate of charge of the EU consumer credit rules: Directive 2008/48/EC,
// Annex I, as Directive 2011/90/EU amended it (Directive 2014/17/EU uses it for mortgages).
//
// The equation sets the drawdowns against the repayments and charges:
//
//     Σ C_k (1 + X)^−s_k = Σ D_l (1 + X)^−t_l
//
// X being the APRC and s, t the times in years from the first drawdown. A year has 365 days (366
// in a leap year), 52 weeks or 12 equal months. A time that is not whole weeks, months or years
// is a whole number of one of them and days: the weeks or months are counted back from the later
// date towards the drawdown, and the days left over, counted without the first day and with the
// last, are divided by the days (365 or 366) of the year that ends on the last of them.
//
// Weeks are counted where the flows fall weekly or every few weeks (the unit-period of Appendix J
// is weeks), months otherwise; whole years are twelve months. The first drawdown is the earliest
// flow; flows of its sign are drawdowns, as UsApr has it.

// A time from the first drawdown: whole weeks or months, and the days left over in years.
struct AprcTime {
    std::int64_t whole = 0;
    double fraction = 0;

    friend bool operator==(const AprcTime&, const AprcTime&) = default;
};

class AprcClock {
public:
    AprcClock(bool inWeeks, std::chrono::sys_days drawdown, unsigned seriesDay)
        : inWeeks_(inWeeks), drawdown_(drawdown), monthsBack_(drawdown, seriesDay) {}

    AprcTime TimeTo(std::chrono::sys_days date) const;
    // Weeks or months a year.
    double UnitsPerYear() const { return inWeeks_ ? 52 : 12; }

private:
    bool inWeeks_;
    std::chrono::sys_days drawdown_;
    MonthsBackTo monthsBack_;
};

// The APRC of dated flows in percent, lowest first. Fails with LoanError as NetFlowsByDate and
// RatesOf do.
std::vector<double> EuAprcOf(std::vector<DatedFlow> flows);

class FlowRuns;

// The APRC of flows whose unit-period of Appendix J is known: `appendixJUnit`,
// runs.AppendixJUnitPeriod(). Fails with LoanError as RatesOf does.
std::vector<double> EuAprcOf(const FlowRuns& runs, const UnitPeriod& appendixJUnit);

}  // namespace tavrino

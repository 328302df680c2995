#pragma once

#include <chrono>
#include <vector>

#include "cash_flows.h"
#include "scheduled_payments.h"
#include "unit_period.h"

namespace tavrino {

// The annual percentage rate of the US Truth in Lending rules: Regulation Z, Appendix J to Part
// 1026, the actuarial method.
//
// The general equation, (b)(8), sets the advances against the payments, each discounted from the
// start of the term:
//
//     Σ A_k / ((1 + f_k·i)(1 + i)^t_k) = Σ P_j / ((1 + f_j·i)(1 + i)^t_j)
//
// where t is the number of full unit-periods and f the fraction of a unit-period from the start of
// the term to the advance or payment, measured as (b)(5) has it (see UnitPeriod and
// UnitPeriodClock), and i is the rate per unit-period. The annual percentage rate is i times the
// number of unit-periods in a year, (b)(1).
//
// The term starts with the earliest flow, the first advance; flows of its sign are advances, the
// others payments, so that the flows may be given as the borrower or as the lender sees them.
struct UsApr {
    std::vector<double> rates;  // percent a year, lowest first; more than one where the flows
                                // change sign more than once and several rates balance them
    UnitPeriod unitPeriod;
};

// The rate of dated flows. Fails with LoanError as NetFlowsByDate and RatesOf do.
UsApr UsAprOf(std::vector<DatedFlow> flows);

// The rate of a loan: `advance` paid out on `start` (no later than the first payment) and the
// scheduled payments. Fails with LoanError as RatesOf does.
UsApr UsAprOf(std::chrono::sys_days start, double advance, const ScheduledPayments& payments);

class FlowRuns;

// The rate of flows whose unit-period is known: `unit`, runs.AppendixJUnitPeriod().
UsApr UsAprOf(const FlowRuns& runs, const UnitPeriod& unit);

}  // namespace tavrino

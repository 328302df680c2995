/*
 * Works out what repaying a loan early would cost. RepaymentCost keeps a running sum of payments
 * and only moves forward, so a sweep over the periods reads each row once. RepaymentCostCurve and
 * BreakEvenPeriod both ask for periods in rising order, as the class requires.
 */
#include "break_even.h"

#include <algorithm>

namespace tavrino {

RepaymentCost::RepaymentCost(const AnalysisSchedule& schedule, double paidAtSigning)
    : schedule_(schedule), paidSoFar_(paidAtSigning) {}

double RepaymentCost::After(std::int64_t k) {
    // Past the last row no further payments are added, and the balance is the final one.
    k = std::min(k, schedule_.RowCount());
    for (; period_ < k; ++period_) {
        paidSoFar_ += schedule_.Row(period_ + 1).payment;
    }
    return paidSoFar_ + schedule_.BalanceAfter(period_);
}

std::vector<BalancePoint> RepaymentCostCurve(const AnalysisSchedule& schedule, double paidAtSigning,
                                             const std::vector<BalancePoint>& balanceCurve) {
    RepaymentCost cost(schedule, paidAtSigning);
    std::vector<BalancePoint> curve;
    curve.reserve(balanceCurve.size());
    for (const BalancePoint& point : balanceCurve) {
        curve.push_back({point.period, point.date, cost.After(point.period)});
    }
    return curve;
}

std::optional<std::int64_t> BreakEvenPeriod(const AnalysisSchedule& loan, double loanPaidAtSigning,
                                            const AnalysisSchedule& first,
                                            double firstPaidAtSigning) {
    constexpr double kHalfCent = 0.005;
    RepaymentCost cost(loan, loanPaidAtSigning);
    RepaymentCost firstCost(first, firstPaidAtSigning);
    const PaymentCalendar& firstCalendar = first.Calendar();
    std::int64_t lastAbove = 0;
    for (std::int64_t k = 1; k <= loan.RowCount(); ++k) {
        // The first loan's payments up to the date of this one's.
        const std::int64_t firstPaid =
            firstCalendar.FirstPeriodOnOrAfter(loan.DateOf(k) + std::chrono::days{1}) - 1;
        if (cost.After(k) > firstCost.After(firstPaid) + kHalfCent) {
            lastAbove = k;
        }
    }
    // The answer is one past the last period still above, so an earlier dip below does not count.
    // If the final period is above, there is none.
    if (lastAbove == loan.RowCount()) {
        return std::nullopt;
    }
    return lastAbove + 1;
}

}  // namespace tavrino

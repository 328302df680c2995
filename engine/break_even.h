#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis_schedule.h"

namespace tavrino {

// What repaying a loan in full after a period costs: what was paid at signing, the payments so
// far, and the balance still owed. Read period by period, in order.
class RepaymentCost {
public:
    RepaymentCost(const AnalysisSchedule& schedule, double paidAtSigning);

    // After period `k` (from 0, before the first payment, up; past the last payment the cost stays
    // that of the last). `k` must not go back.
    double After(std::int64_t k);

private:
    const AnalysisSchedule& schedule_;
    double paidSoFar_;  // at signing and through period `period_`
    std::int64_t period_ = 0;
};

// The cost if repaid (RepaymentCost) at each period of `balanceCurve`, BalanceCurve of the same
// schedule, in place of its balance: the curve that shows where two loans' costs cross.
std::vector<BalancePoint> RepaymentCostCurve(const AnalysisSchedule& schedule, double paidAtSigning,
                                             const std::vector<BalancePoint>& balanceCurve);

// Against the first loan of a comparison: the first period of `loan` from which its cost if
// repaid then stays at or below the first loan's cost if repaid on the same date, to the end of
// `loan`'s term; none when its cost is above at its end. Costs within half a cent count as equal.
// `paidAtSigning` is each loan's CostFigures::paidAtSigning; the schedules are the loans as they
// are compared.
std::optional<std::int64_t> BreakEvenPeriod(const AnalysisSchedule& loan, double loanPaidAtSigning,
                                            const AnalysisSchedule& first,
                                            double firstPaidAtSigning);

}  // namespace tavrino

#include "us_apr.h"

#include "flow_runs.h"
#include "rate_roots.h"

namespace tavrino {

UsApr UsAprOf(const FlowRuns& runs, const UnitPeriod& unit) {
    const UnitPeriodClock clock(unit, runs.Start(), runs.SeriesDay());
    RateEquation equation = RateEquation::OfTerms(
        [&](const auto& take) {
            runs.ForEachTerm([&clock](std::chrono::sys_days date) { return clock.TimeTo(date); },
                             take);
        },
        runs.Size(), 1, FractionRule::kSimple);
    UsApr apr{.rates = RatesOf(equation), .unitPeriod = unit};
    for (double& rate : apr.rates) {
        rate = rate * unit.PerYear() * 100;
    }
    return apr;
}

UsApr UsAprOf(std::vector<DatedFlow> flows) {
    const std::vector<DatedFlow> net = NetFlowsByDate(std::move(flows));
    const FlowRuns runs(net);
    return UsAprOf(runs, runs.AppendixJUnitPeriod());
}

UsApr UsAprOf(std::chrono::sys_days start, double advance, const ScheduledPayments& payments) {
    const FlowRuns runs(start, advance, payments);
    return UsAprOf(runs, runs.AppendixJUnitPeriod());
}

}  // namespace tavrino

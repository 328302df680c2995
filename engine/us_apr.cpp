#include "us_apr.h"

#include "flow_runs.h"
#include "rate_roots.h"

namespace tavrino {

namespace {

UsApr AprOf(const FlowRuns& runs) {
    const UnitPeriod unit = runs.AppendixJUnitPeriod();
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

}  // namespace

UsApr UsAprOf(std::vector<DatedFlow> flows) {
    const std::vector<DatedFlow> net = NetFlowsByDate(std::move(flows));
    return AprOf(FlowRuns(net));
}

UsApr UsAprOf(std::chrono::sys_days start, double advance, const ScheduledPayments& payments) {
    return AprOf(FlowRuns(start, advance, payments));
}

}  // namespace tavrino

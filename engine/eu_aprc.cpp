#include "eu_aprc.h"

#include "flow_runs.h"
#include "rate_roots.h"

namespace tavrino {

std::vector<double> EuAprcOf(const FlowRuns& runs, const UnitPeriod& appendixJUnit) {
    const bool inWeeks = appendixJUnit.kind == UnitPeriod::Kind::kWeeks;
    const AprcClock clock(inWeeks, runs.Start(), runs.SeriesDay());
    RateEquation equation = RateEquation::OfTerms(
        [&](const auto& take) {
            runs.ForEachTerm([&clock](std::chrono::sys_days date) { return clock.TimeTo(date); },
                             take);
        },
        runs.Size(), clock.UnitsPerYear(), FractionRule::kCompound);
    std::vector<double> rates = RatesOf(equation);
    for (double& rate : rates) {
        rate *= 100;
    }
    return rates;
}

AprcTime AprcClock::TimeTo(std::chrono::sys_days date) const {
    std::int64_t whole = 0;
    std::int64_t days = 0;
    CivilDate counted{};  // where the whole units, counted back, end
    if (inWeeks_) {
        whole = (date - drawdown_).count() / 7;
        days = (date - drawdown_).count() % 7;
        counted = CivilFromDays(date - std::chrono::days{7 * whole});
    } else {
        const MonthsBack back = monthsBack_.From(date);
        whole = back.months;
        days = back.days;
        counted = back.landing;
    }
    return {.whole = whole,
            .fraction = days == 0 ? 0.0 : static_cast<double>(days) / DaysOfYearEndingOn(counted)};
}

std::vector<double> EuAprcOf(std::vector<DatedFlow> flows) {
    const std::vector<DatedFlow> net = NetFlowsByDate(std::move(flows));
    const FlowRuns runs(net);
    return EuAprcOf(runs, runs.AppendixJUnitPeriod());
}

}  // namespace tavrino

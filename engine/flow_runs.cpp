#include "flow_runs.h"

#include <algorithm>
#include <optional>

#include "month_count.h"

namespace tavrino {

FlowRuns::FlowRuns(const std::vector<DatedFlow>& netFlows) : flows_(&netFlows) {
    if (netFlows.empty()) {
        return;
    }
    start_ = netFlows.front().date;
    advancesPositive_ = netFlows.front().amount > 0;
    for (std::size_t k = 1; k < netFlows.size(); ++k) {
        seriesDay_ = std::max(seriesDay_, DayOfMonth(netFlows[k].date));
    }
}

FlowRuns::FlowRuns(std::chrono::sys_days start, double advance, const ScheduledPayments& payments)
    : calendar_(&payments.calendar), start_(start) {
    seriesDay_ = DayOfMonth(payments.calendar.DateOf(1));
    runs_.push_back({.firstPeriod = 0, .count = 1, .amount = advance});
    for (PaymentRun run : payments.runs) {
        if (run.amount == 0) {
            continue;
        }
        if (payments.calendar.DateOf(run.firstPeriod) == start) {
            runs_.front().amount -= run.amount;
            ++run.firstPeriod;
            --run.count;
        }
        if (run.count > 0) {
            runs_.push_back(
                {.firstPeriod = run.firstPeriod, .count = run.count, .amount = -run.amount});
        }
    }
}

std::chrono::sys_days FlowRuns::Date(std::size_t run, std::int64_t j) const {
    if (flows_ != nullptr) {
        return (*flows_)[run].date;
    }
    const Run& loanRun = runs_[run];
    return loanRun.firstPeriod == 0 ? start_ : calendar_->DateOf(loanRun.firstPeriod + j);
}

UnitPeriod FlowRuns::AppendixJUnitPeriod() const {
    if (Size() == 2 && Count(1) == 1 && !IsAdvance(1)) {
        return SingleTermUnitPeriod(Start(), Date(1), seriesDay_);
    }
    PeriodTally periods;
    const auto add = [&](std::chrono::sys_days from, std::chrono::sys_days to) {
        periods.Add(PeriodBetween(from, to, seriesDay_), (to - from).count());
    };
    std::chrono::sys_days lastAdvance = Start();
    std::optional<std::chrono::sys_days> lastPayment;
    for (std::size_t k = 1; k < Size(); ++k) {
        const std::chrono::sys_days first = Date(k);
        if (IsAdvance(k)) {
            add(lastAdvance, first);
            lastAdvance = LastDate(k);
        } else {
            add(lastPayment.value_or(Start()), first);
            lastPayment = LastDate(k);
        }
        if (Count(k) > 1) {
            periods.Add(PeriodBetween(first, Date(k, 1), seriesDay_), (LastDate(k) - first).count(),
                        Count(k) - 1);
        }
    }
    return UnitPeriodOf(periods);
}

}  // namespace tavrino

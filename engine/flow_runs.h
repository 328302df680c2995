#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "cash_flows.h"
#include "rate_equation.h"
#include "scheduled_payments.h"
#include "unit_period.h"

namespace tavrino {

// Cash flows in order of date as runs of equal amounts: each flow of a list on its own, or a loan's
// advance and its scheduled payments, equal ones together. The rates of both are worked out from
// it, a loan's in a time that does not grow with its number of payments.
//
// The first run starts the term; its sign is that of advances, the other sign that of payments,
// so that flows given as a lender sees them (the loan negative) have the same rates.
class FlowRuns {
public:
    // The flows as NetFlowsByDate gives them; the list must outlive this object.
    explicit FlowRuns(const std::vector<DatedFlow>& netFlows);

    // The advance on `start` and the payments (as amounts paid, made negative here); `start` comes
    // no later than the first payment, and an advance on the day of a payment is netted with it.
    // `payments` must outlive this object.
    FlowRuns(std::chrono::sys_days start, double advance, const ScheduledPayments& payments);

    std::size_t Size() const { return flows_ != nullptr ? flows_->size() : runs_.size(); }
    std::int64_t Count(std::size_t run) const { return flows_ != nullptr ? 1 : runs_[run].count; }
    double Amount(std::size_t run) const {
        return flows_ != nullptr ? (*flows_)[run].amount : runs_[run].amount;
    }
    // The date of amount j of a run, counted from 0.
    std::chrono::sys_days Date(std::size_t run, std::int64_t j = 0) const;
    std::chrono::sys_days LastDate(std::size_t run) const { return Date(run, Count(run) - 1); }

    std::chrono::sys_days Start() const { return start_; }
    bool IsAdvance(std::size_t run) const {
        return run == 0 || (Amount(run) > 0) == advancesPositive_;
    }
    // The day of the month a monthly series falls on, for counting months back (CountMonthsBack).
    unsigned SeriesDay() const { return seriesDay_; }

    // The unit-period of the flows under Appendix J: of a single advance and payment, or of the
    // periods between advances and between payments.
    UnitPeriod AppendixJUnitPeriod() const;

    // Hands each term of the rate equation, in order of the flows, to `take`, timed by `timeOf` (a
    // date to its whole units and fraction). A run becomes one term when its amounts are equally
    // many whole units apart at one fraction.
    template <class TimeOf, class Take>
    void ForEachTerm(const TimeOf& timeOf, const Take& take) const;

private:
    // A loan's: the advance (firstPeriod 0, on the start) and then runs of payments.
    struct Run {
        std::int64_t firstPeriod;
        std::int64_t count;
        double amount;
    };

    const std::vector<DatedFlow>* flows_ = nullptr;  // each flow a run of its own
    std::vector<Run> runs_;
    const PaymentCalendar* calendar_ = nullptr;
    std::chrono::sys_days start_;
    bool advancesPositive_ = true;
    unsigned seriesDay_ = 0;
};

template <class TimeOf, class Take>
void FlowRuns::ForEachTerm(const TimeOf& timeOf, const Take& take) const {
    for (std::size_t k = 0; k < Size(); ++k) {
        const auto first = timeOf(Date(k));
        const std::int64_t count = Count(k);
        if (count > 1) {
            const auto second = timeOf(Date(k, 1));
            const auto last = timeOf(LastDate(k));
            const std::int64_t step = second.whole - first.whole;
            if (step >= 1 && second.fraction == first.fraction && last.fraction == first.fraction &&
                last.whole - first.whole == step * (count - 1)) {
                take(RateTerm{first.whole, first.fraction, Amount(k), count, step});
                continue;
            }
        }
        for (std::int64_t j = 0; j < count; ++j) {
            const auto time = j == 0 ? first : timeOf(Date(k, j));
            take(RateTerm{time.whole, time.fraction, Amount(k), 1, 1});
        }
    }
}

}  // namespace tavrino

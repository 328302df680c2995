#include "amortization_schedule.h"

#include <cmath>
#include <new>
#include <string>

#include "large_array.h"
#include "loan_error.h"
#include "period_step.h"

namespace tavrino {

struct AmortizationSchedule::Rows {
    Rows(const ScheduleTerms& buildTerms, std::size_t periods)
        : terms(buildTerms), balances(periods) {}

    ScheduleTerms terms;
    std::int64_t held = 0;      // rows the schedule holds: n + 1 once complete
    LargeDoubleArray balances;  // the balance after each period
    ScheduleRow lastPeriod;     // up front: row n as rewritten to end on the future balance
    ScheduleRow totals;

    std::int64_t Periods() const { return terms.n; }

    // Row k as the build computed it; k lies within 1 to n + 1.
    ScheduleRow RowAt(std::int64_t k) const {
        if (k == Periods() + 1) {
            return totals;
        }
        if (terms.upFront && k == Periods()) {
            return lastPeriod;
        }
        ScheduleRow row;
        row.Period = static_cast<std::int32_t>(k);
        row.Payment = terms.pmt;
        row.Interest = InterestOf(k);
        row.Principal = PlainPrincipal(row.Payment, row.Interest);
        row.Balance = balances[k - 1];
        return row;
    }

    // A period's interest before any rewrite: nothing in the first period when paid up front.
    double InterestOf(std::int64_t k) const {
        if (k == 1) {
            return terms.upFront ? 0.0 : PlainInterest(terms.PV, terms.rate);
        }
        return PlainInterest(balances[k - 2], terms.rate);
    }

    double BalanceBefore(std::int64_t k) const { return k == 1 ? terms.PV : balances[k - 2]; }
};

namespace {

bool IsFinite(const ScheduleRow& row) {
    return std::isfinite(row.Payment) && std::isfinite(row.Interest) &&
           std::isfinite(row.Principal) && std::isfinite(row.Balance);
}

void RequireCountWithinCapacity(std::int32_t periods) {
    if (periods < 0) {
        throw LoanError("a schedule needs a number of periods of 0 or more");
    }
    if (periods > AmortizationSchedule::kPeriodCapacity) {
        throw LoanError("the schedule has more periods than it can hold");
    }
}

}  // namespace

AmortizationSchedule AmortizationSchedule::Build(const ScheduleTerms& terms) {
    RequireCountWithinCapacity(terms.n);
    std::shared_ptr<Rows> rows;
    try {
        rows = std::make_shared<Rows>(terms, static_cast<std::size_t>(terms.n));
    } catch (const std::bad_alloc&) {
        throw LoanError("the schedule does not fit in the memory available");
    }

    const std::int64_t n = terms.n;
    const double pmt = terms.pmt;
    const double rate = terms.rate;
    double* balance = rows->balances.data();
    double paymentSum = 0;
    double interestSum = 0;
    double previous = terms.PV;
    for (std::int64_t k = 1; k <= n; ++k) {
        const double interest = k == 1 && terms.upFront ? 0.0 : PlainInterest(previous, rate);
        previous = PlainBalanceAfter(previous, pmt, interest);
        balance[k - 1] = previous;
        paymentSum = paymentSum + pmt;
        interestSum = interestSum + interest;
    }

    if (terms.upFront && n >= 1) {
        ScheduleRow& last = rows->lastPeriod;
        last.Period = static_cast<std::int32_t>(n);
        last.Payment = pmt;
        paymentSum = paymentSum - last.Payment;
        interestSum = interestSum - rows->InterestOf(n);
        last.Balance = terms.FV;
        const PlainLastPeriod rewritten =
            PlainUpFrontLastPeriod(rows->BalanceBefore(n), last.Payment, terms.FV);
        last.Principal = rewritten.principal;
        last.Interest = rewritten.interest;
        paymentSum = paymentSum + last.Payment;
        interestSum = interestSum + last.Interest;
    }

    rows->totals.Interest = interestSum;
    rows->totals.Payment = paymentSum;
    rows->totals.Principal = paymentSum - interestSum;

    // A figure that overflows carries on into the sums or the last balance; only then are the rows
    // searched for the first one that went wrong, and the schedule ends before it.
    rows->held = n + 1;
    const bool lastFinite = n == 0 || IsFinite(rows->RowAt(n));
    if (!lastFinite || !IsFinite(rows->totals)) {
        std::int64_t good = 0;
        while (good < n + 1 && IsFinite(rows->RowAt(good + 1))) {
            ++good;
        }
        rows->held = good;
    }
    return AmortizationSchedule(std::move(rows));
}

std::int64_t AmortizationSchedule::RowCount() const noexcept {
    return rows_ ? rows_->held : 0;
}

bool AmortizationSchedule::Complete() const noexcept {
    return rows_ && rows_->held == rows_->Periods() + 1;
}

ScheduleRow AmortizationSchedule::Row(std::int64_t k) const {
    if (k < 1 || k > RowCount()) {
        throw LoanError("the schedule holds no row " + std::to_string(k));
    }
    return rows_->RowAt(k);
}

}  // namespace tavrino

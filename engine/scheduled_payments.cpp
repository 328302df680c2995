#include "scheduled_payments.h"

namespace tavrino {

namespace {

// Appends `count` payments of `amount` from `period` on, joining them to the last run where they
// go on with its amount.
void Append(std::vector<PaymentRun>& runs, std::int64_t period, std::int64_t count, double amount) {
    if (count < 1) {
        return;
    }
    if (!runs.empty() && runs.back().amount == amount &&
        runs.back().firstPeriod + runs.back().count == period) {
        runs.back().count += count;
        return;
    }
    runs.push_back({.firstPeriod = period, .count = count, .amount = amount});
}

}  // namespace

std::int64_t ScheduledPayments::Count() const {
    return runs.empty() ? 0 : runs.back().firstPeriod + runs.back().count - 1;
}

std::chrono::sys_days ScheduledPayments::LastDate() const {
    return calendar.DateOf(Count());
}

ScheduledPayments ScheduledPaymentsOf(const AnalysisSchedule& withoutExtras) {
    ScheduledPayments payments{withoutExtras.Calendar(), {}};
    const std::int64_t last = withoutExtras.RowCount();
    for (std::int64_t k = 1; k < last; ++k) {
        Append(payments.runs, k, 1, withoutExtras.Row(k).payment);
    }
    Append(payments.runs, last, 1,
           withoutExtras.Row(last).payment + withoutExtras.BalanceAfter(last));
    return payments;
}

ScheduledPayments PlainScheduledPayments(const LoanState& loan,
                                         std::chrono::year_month_day firstPaymentDate) {
    ScheduledPayments payments{PaymentCalendar(firstPaymentDate, loan.PeriodsPerYear), {}};
    Append(payments.runs, 1, loan.n - 1, loan.pmt);
    Append(payments.runs, loan.n, 1, loan.pmt + loan.FV);
    return payments;
}

}  // namespace tavrino

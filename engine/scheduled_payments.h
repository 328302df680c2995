#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "analysis_schedule.h"
#include "loan_state.h"
#include "payment_calendar.h"

namespace tavrino {

// Equal payments on the dates of consecutive periods of a loan's calendar.
struct PaymentRun {
    std::int64_t firstPeriod = 1;
    std::int64_t count = 1;
    double amount = 0;

    friend bool operator==(const PaymentRun&, const PaymentRun&) = default;
};

// The payments a loan is scheduled to make, as a disclosure lists them: its payments without
// extras, the balance still owed after the last one (a balloon) added to that one.
struct ScheduledPayments {
    PaymentCalendar calendar;
    std::vector<PaymentRun> runs;  // in order of period, from period 1

    std::int64_t Count() const;
    std::chrono::sys_days LastDate() const;
};

// The payments of a schedule built without extras (a schedule with extras would give the extras
// too): one run for each stretch of equal payments, read row by row.
ScheduledPayments ScheduledPaymentsOf(const AnalysisSchedule& withoutExtras);

// The payments of a loan without Loan Analysis inputs, payments falling from `firstPaymentDate`
// on: its own payment n times and its future balance with the last. Fails as PaymentCalendar does.
ScheduledPayments PlainScheduledPayments(const LoanState& loan,
                                         std::chrono::year_month_day firstPaymentDate);

}  // namespace tavrino

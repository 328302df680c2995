#pragma once

#include <chrono>
#include <cstdint>

namespace tavrino {

// The dates on which the payments of a loan fall. Monthly payments keep the day of the month of the
// first one, moved back to the month's last day where the month is shorter (31 Jan, 29 Feb,
// 31 Mar: each date comes from the first one, not from the one before); weekly and bi-weekly
// payments fall every 7 and 14 days.
//
// Dates are std::chrono::sys_days, not year_month_day: a schedule of millions of periods runs
// past the year 32767, the last one std::chrono::year can name.
class PaymentCalendar {
public:
    // Fails with LoanError for a date that does not exist or a frequency other than 52, 26 or 12.
    PaymentCalendar(std::chrono::year_month_day firstDate, std::int16_t periodsPerYear);

    // The date of payment `period`, counted from 1.
    std::chrono::sys_days DateOf(std::int64_t period) const;

    // The first period whose payment falls on `date` or later; 1 for a date before the first
    // payment. This is how an extra payment given by its date finds its period.
    std::int64_t FirstPeriodOnOrAfter(std::chrono::sys_days date) const;

    // The first period whose payment falls in `year` or later; 1 for the year of the first payment
    // and before. Monthly it takes no date arithmetic: every year holds twelve payments.
    std::int64_t FirstPeriodOfYear(std::int64_t year) const;

private:
    std::chrono::year_month_day first_;
    std::int16_t periodsPerYear_;
};

// A date's year, month (1 to 12) and day of the month.
struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The year, month and day of a date, also beyond the years std::chrono::year can name.
CivilDate CivilOf(std::chrono::sys_days date);

// The calendar year of a date, also beyond the years std::chrono::year can name.
std::int64_t YearOf(std::chrono::sys_days date);

// The first of January of a year, also beyond the years std::chrono::year can name.
std::chrono::sys_days StartOfYear(std::int64_t year);

// A stretch of time in whole months and the days left over.
struct MonthsAndDays {
    std::int64_t months = 0;
    std::int64_t days = 0;

    friend bool operator==(const MonthsAndDays&, const MonthsAndDays&) = default;
};

// The time from `earlier` to `later` (not before it): the most months that can be added to
// `earlier`, keeping its day of the month as payment dates do, without passing `later`, and the
// days after that.
MonthsAndDays TimeBetween(std::chrono::sys_days earlier, std::chrono::sys_days later);

// The first day of the month after `today`: where a new analysis starts its payments.
std::chrono::year_month_day FirstOfNextMonth(std::chrono::year_month_day today);

}  // namespace tavrino

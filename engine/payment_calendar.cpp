#include "payment_calendar.h"

#include <algorithm>

#include "loan_error.h"

namespace tavrino {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The Gregorian calendar repeats every 400 years, which hold exactly 146097 days. Dates whose year
// std::chrono::year cannot name are worked out in the years 0 to 399 and moved by whole cycles.
constexpr std::int64_t kYearsPerCycle = 400;
constexpr std::int64_t kDaysPerCycle = 146097;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The given day of a month, or the month's last day where the month is shorter.
sys_days ClampedDate(std::int64_t year, unsigned month, unsigned day) {
    const std::int64_t cycles = FloorDiv(year, kYearsPerCycle);
    const std::chrono::year inCycle{static_cast<int>(year - cycles * kYearsPerCycle)};
    const std::chrono::month m{month};
    const unsigned last = static_cast<unsigned>(
        std::chrono::year_month_day_last{inCycle, std::chrono::month_day_last{m}}.day());
    const sys_days date{inCycle / m / std::chrono::day{std::min(day, last)}};
    return date + days{cycles * kDaysPerCycle};
}

// Months counted from the start of the year 0.
std::int64_t MonthIndex(std::int64_t year, unsigned month) {
    return year * 12 + month - 1;
}

sys_days AddMonths(const CivilDate& date, std::int64_t months) {
    const std::int64_t index = MonthIndex(date.year, date.month) + months;
    const std::int64_t year = FloorDiv(index, 12);
    return ClampedDate(year, static_cast<unsigned>(index - year * 12 + 1), date.day);
}

CivilDate CivilOfDate(std::chrono::year_month_day date) {
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day())};
}

}  // namespace

PaymentCalendar::PaymentCalendar(std::chrono::year_month_day firstDate, std::int16_t periodsPerYear)
    : first_(firstDate), periodsPerYear_(periodsPerYear) {
    if (!firstDate.ok()) {
        throw LoanError("The first payment date is not a date of the calendar.");
    }
    if (periodsPerYear != 52 && periodsPerYear != 26 && periodsPerYear != 12) {
        throw LoanError("Payments per year must be 52, 26 or 12.");
    }
}

sys_days PaymentCalendar::DateOf(std::int64_t period) const {
    if (periodsPerYear_ == 12) {
        return AddMonths(CivilOfDate(first_), period - 1);
    }
    const std::int64_t step = periodsPerYear_ == 52 ? 7 : 14;
    return sys_days{first_} + days{(period - 1) * step};
}

std::int64_t PaymentCalendar::FirstPeriodOnOrAfter(sys_days date) const {
    const sys_days first{first_};
    if (date <= first) {
        return 1;
    }
    if (periodsPerYear_ == 12) {
        // The payment in the month of `date`, or the next one when that falls before it.
        const CivilDate civil = CivilOf(date);
        const std::int64_t period =
            MonthIndex(civil.year, civil.month) -
            MonthIndex(static_cast<int>(first_.year()), static_cast<unsigned>(first_.month())) + 1;
        return DateOf(period) < date ? period + 1 : period;
    }
    const std::int64_t step = periodsPerYear_ == 52 ? 7 : 14;
    const std::int64_t daysAfter = (date - first).count();
    return 1 + (daysAfter + step - 1) / step;
}

std::int64_t PaymentCalendar::FirstPeriodOfYear(std::int64_t year) const {
    if (periodsPerYear_ == 12) {
        const std::int64_t first =
            MonthIndex(static_cast<int>(first_.year()), static_cast<unsigned>(first_.month()));
        return std::max<std::int64_t>(1, MonthIndex(year, 1) - first + 1);
    }
    return FirstPeriodOnOrAfter(StartOfYear(year));
}

CivilDate CivilOf(sys_days date) {
    const std::int64_t count = date.time_since_epoch().count();
    const std::int64_t cycles = FloorDiv(count, kDaysPerCycle);
    const std::chrono::year_month_day inCycle{sys_days{days{count - cycles * kDaysPerCycle}}};
    return {static_cast<int>(inCycle.year()) + cycles * kYearsPerCycle,
            static_cast<unsigned>(inCycle.month()), static_cast<unsigned>(inCycle.day())};
}

std::int64_t YearOf(sys_days date) {
    return CivilOf(date).year;
}

sys_days StartOfYear(std::int64_t year) {
    return ClampedDate(year, 1, 1);
}

MonthsAndDays TimeBetween(sys_days earlier, sys_days later) {
    const CivilDate from = CivilOf(earlier);
    const CivilDate to = CivilOf(later);
    std::int64_t months = MonthIndex(to.year, to.month) - MonthIndex(from.year, from.month);
    if (AddMonths(from, months) > later) {
        --months;
    }
    return {months, (later - AddMonths(from, months)).count()};
}

std::chrono::year_month_day FirstOfNextMonth(std::chrono::year_month_day today) {
    return today.year() / today.month() / 1 + std::chrono::months{1};
}

}  // namespace tavrino

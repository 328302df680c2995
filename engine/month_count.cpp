#include "month_count.h"

#include <algorithm>

namespace tavrino {

namespace {

bool IsLeapYear(std::int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

unsigned DaysInMonth(std::int64_t year, unsigned month) {
    constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The days since 1 January 1970 of a date of the proleptic Gregorian calendar, for any year a
// 64-bit count of days holds (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Day `day` of the month `monthIndex` months after January of the year 0, or the month's last day
// where it has fewer days.
CivilDate ClampedCivil(std::int64_t monthIndex, unsigned day) {
    const std::int64_t year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const auto month = static_cast<unsigned>(monthIndex - year * 12 + 1);
    return {year, month, std::min(day, DaysInMonth(year, month))};
}

std::chrono::sys_days DateOf(const CivilDate& date) {
    return std::chrono::sys_days{std::chrono::days{DaysFromCivil(date.year, date.month, date.day)}};
}

}  // namespace

// H. Hinnant's civil_from_days.
CivilDate CivilFromDays(std::chrono::sys_days date) {
    const std::int64_t z = date.time_since_epoch().count() + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(z - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;  // from March
    const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

namespace {
std::int64_t MonthIndexOf(const CivilDate& date) {
    return date.year * 12 + date.month - 1;
}

// The day of the month that months counted back from `date` fall on.
unsigned DayCountedBack(const CivilDate& date, unsigned seriesDay) {
    return date.day == DaysInMonth(date.year, date.month) ? std::max(date.day, seriesDay)
                                                          : date.day;
}

}  // namespace

MonthsBackTo::MonthsBackTo(std::chrono::sys_days earlier, unsigned seriesDay)
    : earlier_(CivilFromDays(earlier)),
      earlierMonth_(MonthIndexOf(earlier_)),
      seriesDay_(seriesDay) {}

MonthsBack MonthsBackTo::From(std::chrono::sys_days later) const {
    const CivilDate to = CivilFromDays(later);
    const unsigned day = DayCountedBack(to, seriesDay_);
    std::int64_t months = MonthIndexOf(to) - earlierMonth_;
    // Counted back into the earlier date's month, or the month after where that lands before it;
    // the days between then need no count from an epoch.
    CivilDate landing = ClampedCivil(earlierMonth_, day);
    std::int64_t days = static_cast<std::int64_t>(landing.day) - earlier_.day;
    if (days < 0) {
        --months;
        landing = ClampedCivil(earlierMonth_ + 1, day);
        days = static_cast<std::int64_t>(DaysInMonth(earlier_.year, earlier_.month)) -
               earlier_.day + landing.day;
    }
    return {.months = months, .days = days, .landing = landing};
}

std::chrono::sys_days MonthsBefore(std::chrono::sys_days later, std::int64_t months,
                                   unsigned seriesDay) {
    const CivilDate to = CivilFromDays(later);
    return DateOf(ClampedCivil(MonthIndexOf(to) - months, DayCountedBack(to, seriesDay)));
}

unsigned DayOfMonth(std::chrono::sys_days date) {
    return CivilFromDays(date).day;
}

int DaysOfYearEndingOn(const CivilDate& civil) {
    // The 29 February that may lie within the year: this year's once it has passed (or is the
    // date itself), otherwise last year's.
    const bool pastFebruary = civil.month > 2 || (civil.month == 2 && civil.day == 29);
    return IsLeapYear(pastFebruary ? civil.year : civil.year - 1) ? 366 : 365;
}

}  // namespace tavrino

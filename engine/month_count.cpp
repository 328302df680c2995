#include "month_count.h"

#include <algorithm>

#include "payment_calendar.h"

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
std::chrono::sys_days ClampedDay(std::int64_t monthIndex, unsigned day) {
    const std::int64_t year = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const auto month = static_cast<unsigned>(monthIndex - year * 12 + 1);
    return std::chrono::sys_days{
        std::chrono::days{DaysFromCivil(year, month, std::min(day, DaysInMonth(year, month)))}};
}

// The day of the month that months counted back from `date` fall on.
unsigned DayCountedBack(const CivilDate& date, unsigned seriesDay) {
    return date.day == DaysInMonth(date.year, date.month) ? std::max(date.day, seriesDay)
                                                          : date.day;
}

}  // namespace

MonthsBack CountMonthsBack(std::chrono::sys_days earlier, std::chrono::sys_days later,
                           unsigned seriesDay) {
    const CivilDate from = CivilOf(earlier);
    const CivilDate to = CivilOf(later);
    const unsigned day = DayCountedBack(to, seriesDay);
    const std::int64_t fromIndex = from.year * 12 + from.month - 1;
    std::int64_t months = to.year * 12 + to.month - 1 - fromIndex;
    std::chrono::sys_days landing = ClampedDay(fromIndex, day);
    if (landing < earlier) {
        --months;
        landing = ClampedDay(fromIndex + 1, day);
    }
    return {.months = months, .days = (landing - earlier).count(), .landing = landing};
}

std::chrono::sys_days MonthsBefore(std::chrono::sys_days later, std::int64_t months,
                                   unsigned seriesDay) {
    const CivilDate to = CivilOf(later);
    return ClampedDay(to.year * 12 + to.month - 1 - months, DayCountedBack(to, seriesDay));
}

unsigned DayOfMonth(std::chrono::sys_days date) {
    return CivilOf(date).day;
}

int DaysOfYearEndingOn(std::chrono::sys_days date) {
    const CivilDate civil = CivilOf(date);
    // The 29 February that may lie within the year: this year's once it has passed (or is the
    // date itself), otherwise last year's.
    const bool pastFebruary = civil.month > 2 || (civil.month == 2 && civil.day == 29);
    return IsLeapYear(pastFebruary ? civil.year : civil.year - 1) ? 366 : 365;
}

}  // namespace tavrino

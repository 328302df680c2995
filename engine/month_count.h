#pragma once

#include <chrono>
#include <cstdint>

#include "payment_calendar.h"

namespace tavrino {

// Whole months counted back from a later date towards an earlier one, as the laws on the rates of
// loans measure time, and the days left over at the start.
struct MonthsBack {
    std::int64_t months = 0;
    std::int64_t days = 0;  // from the earlier date to `landing`
    CivilDate landing;      // the later date less `months` months
};

// Counts months back from later dates to `earlier`. A month back keeps the later date's day of
// the month, or the month's last day where the month is shorter. A later date on the last day of
// its month stands for day `seriesDay` of that month when that is later (a series of payments on
// the 30th or 31st: 30 April counts back to 31 March in a series on the 31st).
class MonthsBackTo {
public:
    MonthsBackTo(std::chrono::sys_days earlier, unsigned seriesDay);

    // From `later`, not before the earlier date.
    MonthsBack From(std::chrono::sys_days later) const;

private:
    CivilDate earlier_;
    std::int64_t earlierMonth_;  // months since January of the year 0
    unsigned seriesDay_;
};

inline MonthsBack CountMonthsBack(std::chrono::sys_days earlier, std::chrono::sys_days later,
                                  unsigned seriesDay) {
    return MonthsBackTo(earlier, seriesDay).From(later);
}

// The date `months` months before `later`, counted back as CountMonthsBack does.
std::chrono::sys_days MonthsBefore(std::chrono::sys_days later, std::int64_t months,
                                   unsigned seriesDay);

// The calendar date of a day, as CivilOf gives it, in fewer steps: for the many dates of a list.
CivilDate CivilFromDays(std::chrono::sys_days date);

// The day of the month of a date, 1 to 31.
unsigned DayOfMonth(std::chrono::sys_days date);

// The days of the year that ends on `date`: from the same day of the year before (28 February
// where that year has no 29th) to `date`; 366 when a 29 February lies within it, otherwise 365.
int DaysOfYearEndingOn(const CivilDate& date);

}  // namespace tavrino

#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "month_count.h"

namespace tavrino {

// The unit-period of the actuarial method of the US Truth in Lending rules (Regulation Z,
// Appendix J to Part 1026, paragraphs (b)(3) to (b)(5)): the period the rate is worked out for,
// and the time from the start of a loan to each advance and payment counted in it.
//
// Time intervals, (b)(3): a period is the time between advances or between payments, and from the
// start of the term to the first advance and to the first payment after it. A standard interval
// is a day, a week, a semimonth, a month, or a multiple of a week or a month up to a year. Months
// are all equal and are measured from a date to the same date of another month; a series on the
// last day of each month runs from last day to last day, and one on the 29th or 30th uses the
// last day of February where it must.
struct UnitPeriod {
    enum class Kind : std::uint8_t { kDays, kWeeks, kSemimonth, kMonths };

    Kind kind = Kind::kMonths;
    std::int32_t count = 1;  // of days, weeks or months; 1 for a semimonth

    // Unit-periods a year: 365 / days, 52 / weeks, 24 semimonths, 12 / months.
    double PerYear() const;
    // The length in days, months and semimonths taken as 365 / 12 and 365 / 24 days: what periods
    // are ordered and averaged by.
    double Days() const;
    // "month", "3 months", "semimonth", "week", "2 weeks", "day", "255 days", "year".
    std::string Name() const;

    friend bool operator==(const UnitPeriod&, const UnitPeriod&) = default;
};

// The periods of a transaction: how often each length occurs, and the sum of their lengths in days
// for their average.
struct PeriodTally {
    std::vector<std::pair<UnitPeriod, std::int64_t>> occurrences;  // few: searched in order
    std::int64_t count = 0;
    std::int64_t days = 0;

    // `times` periods of that length, `totalDays` long together.
    void Add(const UnitPeriod& period, std::int64_t totalDays, std::int64_t times = 1);
};

// The period from `earlier` to `later` (`seriesDay` as CountMonthsBack takes it): whole months up
// to a year where it is one, otherwise whole weeks up to 52, a semimonth (13, 15 or 16 days; 14
// days are two weeks), or that many days.
UnitPeriod PeriodBetween(std::chrono::sys_days earlier, std::chrono::sys_days later,
                         unsigned seriesDay);

// The unit-period, (b)(4)(i): the common period (one that occurs more than once), not over a year,
// that occurs most often, the shorter of two that occur equally often; with no common period, the
// average of all periods rounded to the nearest standard interval, the shorter one at a tie.
UnitPeriod UnitPeriodOf(const PeriodTally& periods);

// The unit-period of a single advance and a single payment, (b)(4)(ii) and (b)(5)(vi)-(vii): the
// term, in whole months where it is that, otherwise in days; a year for a term of a year or more.
UnitPeriod SingleTermUnitPeriod(std::chrono::sys_days advance, std::chrono::sys_days payment,
                                unsigned seriesDay);

// Full unit-periods and the fraction of one.
struct UnitPeriodTime {
    std::int64_t whole = 0;
    double fraction = 0;

    friend bool operator==(const UnitPeriodTime&, const UnitPeriodTime&) = default;
};

// The time from the start of the term to a later date in unit-periods, (b)(5):
// - a month: the full months counted back from the later date, and the days left over / 30;
// - a semimonth or a multiple of a month below a year: 30 days for each full month counted back
//   plus the days left over, divided by 15 or 30 per month of the unit;
// - a year: the full years (12 months) counted back; what is left over is its months / 12 when it
//   is whole months, otherwise its days / 365;
// - days or weeks: the days between the dates divided by the days of the unit.
// A single advance and a single payment within a year are one unit-period apart, the unit being
// the term itself.
class UnitPeriodClock {
public:
    UnitPeriodClock(UnitPeriod unit, std::chrono::sys_days start, unsigned seriesDay)
        : unit_(unit), start_(start), seriesDay_(seriesDay), monthsBack_(start, seriesDay) {}

    UnitPeriodTime TimeTo(std::chrono::sys_days date) const;

private:
    UnitPeriod unit_;
    std::chrono::sys_days start_;
    unsigned seriesDay_;
    MonthsBackTo monthsBack_;
};

}  // namespace tavrino

#include "unit_period.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace tavrino {

namespace {

using Kind = UnitPeriod::Kind;

constexpr UnitPeriod kSemimonth{Kind::kSemimonth, 1};

// The standard intervals of time, (b)(3)(iii).
std::vector<UnitPeriod> StandardIntervals() {
    std::vector<UnitPeriod> intervals{{Kind::kDays, 1}, kSemimonth};
    for (std::int32_t weeks = 1; weeks <= 52; ++weeks) {
        intervals.push_back({Kind::kWeeks, weeks});
    }
    for (std::int32_t months = 1; months <= 12; ++months) {
        intervals.push_back({Kind::kMonths, months});
    }
    return intervals;
}

bool Shorter(const UnitPeriod& a, const UnitPeriod& b) {
    return a.Days() < b.Days();
}

UnitPeriodTime Divided(std::int64_t days, std::int64_t perUnit) {
    return {.whole = days / perUnit,
            .fraction = static_cast<double>(days % perUnit) / static_cast<double>(perUnit)};
}

}  // namespace

double UnitPeriod::PerYear() const {
    switch (kind) {
        case Kind::kDays:
            return 365.0 / count;
        case Kind::kWeeks:
            return 52.0 / count;
        case Kind::kSemimonth:
            return 24;
        case Kind::kMonths:
            return 12.0 / count;
    }
    return 0;
}

double UnitPeriod::Days() const {
    switch (kind) {
        case Kind::kDays:
            return count;
        case Kind::kWeeks:
            return 7.0 * count;
        case Kind::kSemimonth:
            return 365.0 / 24;
        case Kind::kMonths:
            return 365.0 * count / 12;
    }
    return 0;
}

std::string UnitPeriod::Name() const {
    const auto named = [this](const char* one) {
        return count == 1 ? std::string(one) : std::to_string(count) + " " + one + "s";
    };
    switch (kind) {
        case Kind::kDays:
            return named("day");
        case Kind::kWeeks:
            return named("week");
        case Kind::kSemimonth:
            return "semimonth";
        case Kind::kMonths:
            return count == 12 ? "year" : named("month");
    }
    return {};
}

void PeriodTally::Add(const UnitPeriod& period, std::int64_t totalDays, std::int64_t times) {
    const auto known = std::find_if(occurrences.begin(), occurrences.end(),
                                    [&period](const auto& entry) { return entry.first == period; });
    if (known != occurrences.end()) {
        known->second += times;
    } else {
        occurrences.emplace_back(period, times);
    }
    count += times;
    days += totalDays;
}

UnitPeriod PeriodBetween(std::chrono::sys_days earlier, std::chrono::sys_days later,
                         unsigned seriesDay) {
    const std::int64_t days = (later - earlier).count();
    if (days >= 28 && days <= 366) {
        const MonthsBack back = CountMonthsBack(earlier, later, seriesDay);
        if (back.days == 0 && back.months >= 1 && back.months <= 12) {
            return {Kind::kMonths, static_cast<std::int32_t>(back.months)};
        }
    }
    if (days % 7 == 0 && days / 7 <= 52) {
        return {Kind::kWeeks, static_cast<std::int32_t>(days / 7)};
    }
    if (days == 13 || days == 15 || days == 16) {
        return kSemimonth;
    }
    return {Kind::kDays, static_cast<std::int32_t>(std::min<std::int64_t>(days, INT32_MAX))};
}

UnitPeriod UnitPeriodOf(const PeriodTally& periods) {
    std::optional<UnitPeriod> best;
    std::int64_t bestTimes = 0;
    for (const auto& [period, times] : periods.occurrences) {
        if (times < 2 || period.Days() > 366) {
            continue;
        }
        if (times > bestTimes || (times == bestTimes && Shorter(period, *best))) {
            best = period;
            bestTimes = times;
        }
    }
    if (best) {
        return *best;
    }
    const double average = static_cast<double>(periods.days) /
                           static_cast<double>(std::max<std::int64_t>(1, periods.count));
    UnitPeriod nearest{Kind::kDays, 1};
    for (const UnitPeriod& interval : StandardIntervals()) {
        const double distance = std::fabs(interval.Days() - average);
        const double nearestDistance = std::fabs(nearest.Days() - average);
        if (distance < nearestDistance ||
            (distance == nearestDistance && Shorter(interval, nearest))) {
            nearest = interval;
        }
    }
    return nearest;
}

UnitPeriod SingleTermUnitPeriod(std::chrono::sys_days advance, std::chrono::sys_days payment,
                                unsigned seriesDay) {
    const MonthsBack back = CountMonthsBack(advance, payment, seriesDay);
    if (back.months >= 12) {
        return {Kind::kMonths, 12};
    }
    if (back.days == 0) {
        return {Kind::kMonths, static_cast<std::int32_t>(back.months)};
    }
    return {Kind::kDays, static_cast<std::int32_t>((payment - advance).count())};
}

UnitPeriodTime UnitPeriodClock::TimeTo(std::chrono::sys_days date) const {
    switch (unit_.kind) {
        case Kind::kDays:
            return Divided((date - start_).count(), unit_.count);
        case Kind::kWeeks:
            return Divided((date - start_).count(), 7 * std::int64_t{unit_.count});
        case Kind::kSemimonth:
        case Kind::kMonths:
            break;
    }
    const MonthsBack back = monthsBack_.From(date);
    if (unit_.kind == Kind::kMonths && unit_.count == 12) {
        const std::int64_t years = back.months / 12;
        if (back.days == 0) {
            return {.whole = years, .fraction = static_cast<double>(back.months % 12) / 12};
        }
        // Within a leap year 365 days may be left over: a full year more, not a fraction of one.
        const std::int64_t left = (MonthsBefore(date, 12 * years, seriesDay_) - start_).count();
        return left >= 365 ? UnitPeriodTime{.whole = years + 1, .fraction = 0}
                           : UnitPeriodTime{.whole = years, .fraction = left / 365.0};
    }
    const std::int64_t perUnit =
        unit_.kind == Kind::kSemimonth ? 15 : 30 * std::int64_t{unit_.count};
    return Divided(30 * back.months + back.days, perUnit);
}

}  // namespace tavrino

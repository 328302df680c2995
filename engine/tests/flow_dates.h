#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "cash_flows.h"

namespace tavrino {

// Dates and flows for the tests of rates.

inline std::chrono::sys_days Day(int year, unsigned month, unsigned day) {
    return std::chrono::sys_days{std::chrono::year{year} / std::chrono::month{month} /
                                 std::chrono::day{day}};
}

// `count` payments of `amount` (a positive amount paid), from `first` on, `months` months apart.
inline void AddMonthly(std::vector<DatedFlow>& flows, std::chrono::sys_days first, int count,
                       double amount, int months = 1) {
    const std::chrono::year_month_day start{first};
    for (int k = 0; k < count; ++k) {
        flows.push_back({std::chrono::sys_days{start + std::chrono::months{k * months}}, -amount});
    }
}

// `count` payments of `amount`, from `first` on, `days` days apart.
inline void AddEvery(std::vector<DatedFlow>& flows, std::chrono::sys_days first, int count,
                     double amount, int days) {
    for (int k = 0; k < count; ++k) {
        flows.push_back({first + std::chrono::days{k * days}, -amount});
    }
}

// A rate in percent to the hundredths a disclosure prints, as a whole number of them.
inline std::int64_t Hundredths(double percent) {
    return static_cast<std::int64_t>(std::llround(percent * 100));
}

}  // namespace tavrino

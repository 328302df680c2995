#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace tavrino {

// A date as YYYY-MM-DD for test messages (this standard library cannot stream dates yet).
inline std::string DateText(std::chrono::year_month_day date) {
    char text[32];
    std::snprintf(text, sizeof text, "%d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

inline std::string DateText(std::chrono::sys_days date) {
    return DateText(std::chrono::year_month_day{date});
}

}  // namespace tavrino

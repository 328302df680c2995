#pragma once

#include <chrono>
#include <string>

namespace tavrino::print {

// Appends the date as YYYY-MM-DD, the form any spreadsheet reads whatever the regional settings:
// 2025-01-31. Years past 9999, which a schedule of millions of periods reaches, take more digits.
void AppendPlainDate(std::string& out, std::chrono::sys_days date);

std::string PlainDate(std::chrono::sys_days date);

}  // namespace tavrino::print

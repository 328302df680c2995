#include "iso_date.h"

#include <charconv>
#include <cstdlib>

namespace tavrino {

namespace {

char* TwoDigits(char* out, unsigned value) {
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

// The number the whole of `digits` writes, digits only.
template <class Number>
std::optional<Number> DigitsValue(std::string_view digits) {
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || digits.front() == '-' || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void AppendIsoDate(std::string& out, std::chrono::sys_days date) {
    const CivilDate civil = CivilOf(date);
    char text[32];
    char* end = text;
    if (civil.year < 0) {
        *end++ = '-';
    } else if (civil.year > 9999) {
        *end++ = '+';
    }
    const std::int64_t year = std::llabs(civil.year);
    for (std::int64_t pad = 1000; pad > 1 && year < pad; pad /= 10) {
        *end++ = '0';
    }
    end = std::to_chars(end, text + sizeof text, year).ptr;
    *end++ = '-';
    end = TwoDigits(end, civil.month);
    *end++ = '-';
    end = TwoDigits(end, civil.day);
    out.append(text, end);
}

std::string IsoDate(std::chrono::sys_days date) {
    std::string text;
    AppendIsoDate(text, date);
    return text;
}

std::optional<CivilDate> ReadIsoDate(std::string_view text) {
    // The year is four digits, or with a sign four or more.
    const bool signed_ = text.starts_with('+') || text.starts_with('-');
    const bool negative = text.starts_with('-');
    if (signed_) {
        text.remove_prefix(1);
    }
    const std::size_t yearEnd = text.size() < 6 ? 0 : text.size() - 6;
    if (yearEnd < 4 || (!signed_ && yearEnd != 4) || text[yearEnd] != '-' ||
        text[yearEnd + 3] != '-') {
        return std::nullopt;
    }
    const auto year = DigitsValue<std::int64_t>(text.substr(0, yearEnd));
    const auto month = DigitsValue<unsigned>(text.substr(yearEnd + 1, 2));
    const auto day = DigitsValue<unsigned>(text.substr(yearEnd + 4, 2));
    if (!year || !month || !day) {
        return std::nullopt;
    }
    return CivilDate{.year = negative ? -*year : *year, .month = *month, .day = *day};
}

std::optional<std::chrono::year_month_day> YearMonthDayOf(const CivilDate& date) {
    using std::chrono::year;
    if (date.year < static_cast<int>(year::min()) || date.year > static_cast<int>(year::max())) {
        return std::nullopt;
    }
    const std::chrono::year_month_day ymd{year{static_cast<int>(date.year)},
                                          std::chrono::month{date.month},
                                          std::chrono::day{date.day}};
    return ymd.ok() ? std::optional(ymd) : std::nullopt;
}

}  // namespace tavrino

#include "plain_date.h"

#include <charconv>
#include <cstdlib>

#include "payment_calendar.h"

namespace tavrino::print {

namespace {

char* TwoDigits(char* out, unsigned value) {
    *out++ = static_cast<char>('0' + value / 10);
    *out++ = static_cast<char>('0' + value % 10);
    return out;
}

}  // namespace

void AppendPlainDate(std::string& out, std::chrono::sys_days date) {
    const CivilDate civil = CivilOf(date);
    char text[32];
    char* end = text;
    if (civil.year < 0) {
        *end++ = '-';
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

std::string PlainDate(std::chrono::sys_days date) {
    std::string text;
    AppendPlainDate(text, date);
    return text;
}

}  // namespace tavrino::print

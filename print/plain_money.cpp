#include "plain_money.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tavrino::print {

namespace {

// Below this the amount in cents is a whole number that a double and an int64 hold exactly.
constexpr double kFastLimit = 1e11;

}  // namespace

void AppendPlainMoney(std::string& out, double value) {
    // PictureText rounds the value's 15-significant-digit decimal form half away from zero. That
    // form lies within size × 0.5e-14 of the value, which in cents is size × 0.5e-12; the product
    // below errs by size × 1.2e-14 at most. So unless the cents lie within size × 1e-11 of a half,
    // both roundings give the nearest whole number of cents.
    const double size = std::fabs(value);
    if (size < kFastLimit) {
        const double cents = size * 100;
        const double whole = std::floor(cents);
        const double fraction = cents - whole;
        if (std::fabs(fraction - 0.5) > size * 1e-11) {
            const auto rounded = static_cast<std::int64_t>(whole) + (fraction > 0.5 ? 1 : 0);
            char text[24];
            char* end = text;
            if (value < 0 && rounded != 0) {
                *end++ = '-';
            }
            // A whole part of zero shows no digit.
            if (rounded >= 100) {
                end = std::to_chars(end, text + sizeof text, rounded / 100).ptr;
            }
            const auto fractionCents = static_cast<int>(rounded % 100);
            *end++ = '.';
            *end++ = static_cast<char>('0' + fractionCents / 10);
            *end++ = static_cast<char>('0' + fractionCents % 10);
            out.append(text, end);
            return;
        }
    }
    out += PictureText(value, MoneyPicture, kPlainNumberFormat);
}

}  // namespace tavrino::print

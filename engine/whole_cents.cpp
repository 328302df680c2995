#include "whole_cents.h"

#include <charconv>
#include <cmath>
#include <string>

#include "loan_error.h"
#include "number_text.h"

namespace tavrino {

namespace {

// Digits of a plain unsigned number; the whole text must be digits.
std::int64_t DigitsValue(std::string_view digits) {
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

}  // namespace

std::int64_t ToCents(double amount, std::string_view what) {
    // Written from its whole and its cents: the largest amount has more digits than a double's
    // 15 that number text writes. Only when it fails: amounts are checked by the million.
    const auto tooLarge = [what] {
        return std::string(what) + " is too large to count in whole cents: the most is " +
               PictureText(static_cast<double>((kMaxCents - 1) / 100), "#,###") + "." +
               std::to_string((kMaxCents - 1) % 100) + ".";
    };
    if (!std::isfinite(amount)) {
        throw LoanError(std::string(what) + " is not a number.");
    }
    if (std::fabs(amount) >= static_cast<double>(kMaxCents) / 100) {
        throw LoanError(tooLarge());
    }
    // The same rounding as the text the windows show, so the cents charged are the cents seen.
    const std::string text = RoundedText(amount, 2);
    std::string_view rest = text;
    const bool negative = rest.starts_with('-');
    if (negative) {
        rest.remove_prefix(1);
    }
    const auto point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    std::string fraction(point == std::string_view::npos ? "" : rest.substr(point + 1));
    fraction.resize(2, '0');
    const std::int64_t cents = DigitsValue(whole) * 100 + DigitsValue(fraction);
    if (cents >= kMaxCents) {
        throw LoanError(tooLarge());
    }
    return negative ? -cents : cents;
}

}  // namespace tavrino

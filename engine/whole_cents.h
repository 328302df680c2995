#pragma once

#include <cstdint>
#include <string_view>

namespace tavrino {

// Money in whole cents, as a bank keeps it. Counts of cents stay below 2^53 so that every balance
// converts to a double exactly when its interest is worked out.
inline constexpr std::int64_t kMaxCents = std::int64_t{1} << 53;

// The amount in whole cents, rounded as the windows show it: from its 15-significant-digit decimal
// form, ties away from zero (599.555 gives 59956). Fails with LoanError, naming `what`, for an
// amount that is not finite or not below kMaxCents in size.
std::int64_t ToCents(double amount, std::string_view what);

// The amount of a count of cents: the double nearest to cents / 100.
inline double FromCents(std::int64_t cents) {
    return static_cast<double>(cents) / 100;
}

// x rounded to a whole number, ties away from zero; |x| must lie below 2^62. Written out rather
// than std::llround because it runs once a period and the library call is several times slower.
inline std::int64_t RoundHalfAwayFromZero(double x) {
    const auto whole = static_cast<std::int64_t>(x);  // toward zero
    // Exact: the fraction of a double is itself a double.
    const double fraction = x - static_cast<double>(whole);
    return whole + (fraction >= 0.5) - (fraction <= -0.5);
}

}  // namespace tavrino

#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

namespace tavrino {

// Money in whole cents, as a bank keeps it. Counts of cents stay below 2^50 (some 11 trillion):
// then a balance, its interest and their sums are whole numbers a double holds exactly, and the
// schedule can work in doubles without converting to integers and back every period.
inline constexpr std::int64_t kMaxCents = std::int64_t{1} << 50;

// The amount in whole cents, rounded as the windows show it: from its 15-significant-digit decimal
// form, ties away from zero (599.555 gives 59956). Fails with LoanError, naming `what`, for an
// amount that is not finite or not below kMaxCents in size.
std::int64_t ToCents(double amount, std::string_view what);

// The amount of a count of cents: the double nearest to cents / 100.
inline double FromCents(std::int64_t cents) {
    return static_cast<double>(cents) / 100;
}

// x rounded to a whole number, ties away from zero; |x| must lie below 2^51. It runs once a
// period: adding and taking away 1.5 × 2^52 rounds to the nearest whole number (ties to even) in
// two additions, and only a tie, which is rare, takes the slower way. std::round is a library
// call here, and converting to an integer and back makes a longer chain from one period to the
// next.
inline double RoundHalfAwayFromZero(double x) {
    constexpr double kShift = 0x1.8p52;
    const double nearest = (x + kShift) - kShift;
    if (std::fabs(x - nearest) == 0.5) [[unlikely]] {
        return x + std::copysign(0.5, x);  // exact: x lies halfway between whole numbers
    }
    return nearest;
}

}  // namespace tavrino

#include "whole_cents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expect_fails_with.h"
#include "loan_error.h"

namespace tavrino {
namespace {

TEST(WholeCents, AmountsRoundAsTheWindowsShowThem) {
    const struct {
        double amount;
        std::int64_t cents;
    } cases[] = {
        {599.5505251527569, 59955},
        {596.5676867191612, 59657},
        {599.555, 59956},  // stored as 599.55499999…, shown and charged as 599.56
        {2.675, 268},
        {-2.675, -268},
        {0.005, 1},
        {0.0049, 0},
        {-0.004, 0},
        {0, 0},
        {100000, 10000000},
        {1e13, 1'000'000'000'000'000},
        {11258999068426.2, 1125899906842620},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCents(c.amount, "The amount"), c.cents) << c.amount;
    }
}

TEST(WholeCents, AmountsBeyondTheirRangeFailNamingWhatTheyAre) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double amount :
         {11258999068426.24, -2e13, 1e300, nan, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(amount);
        ExpectFailsWith<LoanError>([&] { ToCents(amount, "The present balance"); },
                                   testing::StartsWith("The present balance is "));
    }
}

TEST(WholeCents, RoundHalfAwayFromZero) {
    const double cases[] = {
        2.5,
        -2.5,
        3.5,
        -3.5,
        1.5,
        0.5,
        -0.5,
        0,
        61.725,
        -7.0,
        7.4999999999999991,
        0.49999999999999994,  // x + 0.5 would give 1
        -0.49999999999999994,
        1125899906842623.5,  // 2^50 − 0.5
        -1125899906842623.5,
        2251799813685247.5,  // 2^51 − 0.5
        1e15 + 0.25,
    };
    for (const double x : cases) {
        EXPECT_EQ(RoundHalfAwayFromZero(x), static_cast<double>(std::llround(x))) << x;
    }
}

}  // namespace
}  // namespace tavrino

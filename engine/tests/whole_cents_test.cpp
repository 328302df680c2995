#include "whole_cents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
        {90071992547409.9, 9007199254740990},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToCents(c.amount, "The amount"), c.cents) << c.amount;
    }
}

TEST(WholeCents, AmountsBeyondTheirRangeFailNamingWhatTheyAre) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double amount : {1e14, -1e14, 1e300, nan, std::numeric_limits<double>::infinity()}) {
        try {
            ToCents(amount, "The present balance");
            ADD_FAILURE() << amount;
        } catch (const LoanError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("The present balance is "))
                << error.what();
        }
    }
}

TEST(WholeCents, RoundHalfAwayFromZero) {
    const struct {
        double x;
        std::int64_t rounded;
    } cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {1.5, 2},
        {0.49999999999999994, 0},  // x + 0.5 would give 1
        {-0.49999999999999994, 0},
        {0.5, 1},
        {-0.5, -1},
        {61.725, 62},
        {4503599627370495.5, 4503599627370496},
        {1e18, 1'000'000'000'000'000'000},
        {-7.0, -7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfAwayFromZero(c.x), c.rounded) << c.x;
        EXPECT_EQ(RoundHalfAwayFromZero(c.x), std::llround(c.x)) << c.x;
    }
}

}  // namespace
}  // namespace tavrino

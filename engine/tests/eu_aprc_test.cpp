#include "eu_aprc.h"

#include <gtest/gtest.h>

#include <vector>

#include "flow_dates.h"

namespace tavrino {
namespace {

// Times from the drawdown, worked out by hand from the rule of Annex I.
TEST(AprcClock, CountsWeeksOrMonthsBackAndTheDaysLeftOverAYear) {
    const struct {
        const char* name;
        bool inWeeks;
        std::chrono::sys_days drawdown;
        std::chrono::sys_days date;
        unsigned seriesDay;
        AprcTime expected;
    } cases[] = {
        {"whole months", false, Day(2012, 1, 15), Day(2013, 1, 15), 15, {12, 0}},
        // 15 months back reach 20 January 2012; its year back to 20 January 2011 has no 29
        // February.
        {"months and days", false, Day(2012, 1, 15), Day(2013, 4, 20), 20, {15, 5.0 / 365}},
        // Back to 10 March 2012, whose year holds 29 February 2012: 19 days of 366.
        {"days in a leap year", false, Day(2012, 2, 20), Day(2012, 6, 10), 10, {3, 19.0 / 366}},
        // One month back is 29 February 2024 itself.
        {"back to 29 February", false, Day(2024, 2, 10), Day(2024, 3, 29), 29, {1, 19.0 / 366}},
        {"whole weeks", true, Day(2013, 1, 1), Day(2013, 1, 29), 29, {4, 0}},
        // 2 weeks back is 6 January 2013, whose year back holds 29 February 2012.
        {"weeks and days", true, Day(2013, 1, 1), Day(2013, 1, 20), 20, {2, 5.0 / 366}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const AprcTime time =
            AprcClock(test.inWeeks, test.drawdown, test.seriesDay).TimeTo(test.date);
        EXPECT_EQ(time.whole, test.expected.whole);
        EXPECT_DOUBLE_EQ(time.fraction, test.expected.fraction);
    }
}

TEST(EuAprc, SolvesTheEquationOfAnnexI) {
    const struct {
        const char* name;
        std::vector<DatedFlow> flows;
        double expected;  // percent
        double tolerance;
    } cases[] = {
        // Directive 98/7/EC's third example: 1000 repaid by 600 after one and after two years, "i =
        // 0,1306623" (its digits cut, not rounded); (600 + √(600² + 4·1000·600)) / 2000 − 1.
        {"two yearly repayments",
         {{Day(1994, 1, 1), 1000}, {Day(1995, 1, 1), -600}, {Day(1996, 1, 1), -600}},
         13.066238629180749,
         1e-12},
        // Its first example, 1000 then 1200 after a year and six months: 1.5 years as months
        // count, 1.2^(2/3) − 1 (the day count of 546 / 365 that the directive once used gave
        // 12.96).
        {"a single repayment after 18 months",
         {{Day(1994, 1, 1), 1000}, {Day(1995, 7, 1), -1200}},
         12.924323465723419,
         1e-12},
        // Its second, 950 drawn: (1200 / 950)^(2/3) − 1.
        {"less drawn",
         {{Day(1994, 1, 1), 950}, {Day(1995, 7, 1), -1200}},
         16.852612692874677,
         1e-12},
        // 1.1^(1 / (3/12 + 19/366)) − 1.
        {"months and days of a leap year",
         {{Day(2012, 2, 20), 1000}, {Day(2012, 6, 10), -1100}},
         37.120239617968515,
         1e-11},
        // 350 after 2, 3 and 4 weeks and 5 days each (of 366: the year back from 6 January 2013);
        // solved by bisection in 60-digit decimals.
        {"weekly",
         {{Day(2013, 1, 1), 1000},
          {Day(2013, 1, 20), -350},
          {Day(2013, 1, 27), -350},
          {Day(2013, 2, 3), -350}},
         98.295971723473472,
         1e-10},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<double> rates = EuAprcOf(test.flows);
        ASSERT_EQ(rates.size(), 1u);
        EXPECT_NEAR(rates[0], test.expected, test.tolerance);
    }
}

}  // namespace
}  // namespace tavrino

#include "us_apr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expect_fails_with.h"
#include "flow_dates.h"
#include "loan_error.h"
#include "unit_period.h"

namespace tavrino {
namespace {

using Kind = UnitPeriod::Kind;

struct WorkedExample {
    const char* name;
    std::vector<DatedFlow> flows;
    UnitPeriod unitPeriod;
    std::int64_t aprHundredths;  // as the regulation prints it
};

std::vector<DatedFlow> Advance(std::chrono::sys_days date, double amount) {
    return {{date, amount}};
}

// The examples of the actuarial method in section (c) of Regulation Z, Appendix J, with the
// annual percentage rates it prints.
std::vector<WorkedExample> AppendixJExamples() {
    std::vector<WorkedExample> examples;
    {
        auto flows = Advance(Day(1978, 1, 10), 5000);
        AddMonthly(flows, Day(1978, 2, 10), 24, 230);
        examples.push_back(
            {"(c)(1)(i) monthly, regular first period", flows, {Kind::kMonths, 1}, 969});
    }
    {
        auto flows = Advance(Day(1978, 2, 10), 6000);
        AddMonthly(flows, Day(1978, 4, 1), 36, 200);
        examples.push_back(
            {"(c)(1)(ii) monthly, long first period", flows, {Kind::kMonths, 1}, 1182});
    }
    {
        auto flows = Advance(Day(1978, 2, 23), 5000);
        AddMonthly(flows, Day(1978, 3, 1), 12, 219.17);
        AddMonthly(flows, Day(1978, 3, 16), 12, 219.17);
        examples.push_back(
            {"(c)(1)(iii) semimonthly, short first period", flows, {Kind::kSemimonth, 1}, 1034});
    }
    {
        auto flows = Advance(Day(1978, 5, 23), 10000);
        AddMonthly(flows, Day(1978, 10, 1), 40, 385, 3);
        examples.push_back(
            {"(c)(1)(iv) quarterly, long first period", flows, {Kind::kMonths, 3}, 897});
    }
    {
        auto flows = Advance(Day(1978, 3, 20), 500);
        AddEvery(flows, Day(1978, 4, 21), 30, 17.60, 7);
        examples.push_back({"(c)(1)(v) weekly, long first period", flows, {Kind::kWeeks, 1}, 1496});
    }
    {
        auto flows = Advance(Day(1978, 1, 10), 5000);
        AddMonthly(flows, Day(1978, 2, 10), 1, 250);
        AddMonthly(flows, Day(1978, 3, 10), 23, 230);
        examples.push_back(
            {"(c)(2)(i) monthly, odd first payment", flows, {Kind::kMonths, 1}, 1008});
    }
    {
        auto flows = Advance(Day(1978, 3, 18), 400);
        AddEvery(flows, Day(1978, 4, 20), 1, 39.50, 28);
        AddEvery(flows, Day(1978, 5, 18), 11, 38.31, 28);
        examples.push_back({"(c)(2)(ii) every 4 weeks, long first period, odd first payment",
                            flows,
                            {Kind::kWeeks, 4},
                            2850});
    }
    {
        auto flows = Advance(Day(1978, 1, 10), 5000);
        AddMonthly(flows, Day(1978, 2, 10), 23, 230);
        AddMonthly(flows, Day(1980, 1, 10), 1, 280);
        examples.push_back(
            {"(c)(3)(i) monthly, odd final payment", flows, {Kind::kMonths, 1}, 1050});
    }
    {
        auto flows = Advance(Day(1978, 4, 3), 200);
        AddEvery(flows, Day(1978, 4, 11), 19, 9.50, 14);
        AddEvery(flows, Day(1978, 4, 11) + std::chrono::days{14 * 19}, 1, 30, 14);
        examples.push_back({"(c)(3)(ii) every 2 weeks, short first period, odd final payment",
                            flows,
                            {Kind::kWeeks, 2},
                            1222});
    }
    {
        auto flows = Advance(Day(1978, 1, 10), 5000);
        AddMonthly(flows, Day(1978, 2, 10), 1, 250);
        AddMonthly(flows, Day(1978, 3, 10), 22, 230);
        AddMonthly(flows, Day(1980, 1, 10), 1, 280);
        examples.push_back(
            {"(c)(4)(i) monthly, odd first and final payments", flows, {Kind::kMonths, 1}, 1090});
    }
    {
        auto flows = Advance(Day(1978, 1, 10), 8000);
        AddMonthly(flows, Day(1978, 3, 1), 1, 449.36);
        AddMonthly(flows, Day(1978, 5, 1), 18, 465, 2);
        AddMonthly(flows, Day(1981, 5, 1), 1, 200);
        examples.push_back(
            {"(c)(4)(ii) every 2 months, short first period, odd first and final "
             "payments",
             flows,
             {Kind::kMonths, 2},
             730});
    }
    {
        auto flows = Advance(Day(1978, 1, 3), 1000);
        AddMonthly(flows, Day(1978, 9, 15), 1, 1080);
        examples.push_back({"(c)(5)(i) single advance, single payment, term in days",
                            flows,
                            {Kind::kDays, 255},
                            1145});
    }
    return examples;
}

TEST(UsApr, GivesTheRatesOfAppendixJsWorkedExamples) {
    for (const WorkedExample& example : AppendixJExamples()) {
        SCOPED_TRACE(example.name);
        const UsApr apr = UsAprOf(example.flows);
        EXPECT_EQ(apr.unitPeriod, example.unitPeriod) << apr.unitPeriod.Name();
        ASSERT_EQ(apr.rates.size(), 1u);
        EXPECT_EQ(Hundredths(apr.rates[0]), example.aprHundredths) << apr.rates[0];
    }
}

TEST(UsApr, IsTheSameFromTheLendersSide) {
    // The flows negated: the loan paid out as a negative amount, the payments received.
    auto flows = Advance(Day(1978, 2, 10), -6000);
    AddMonthly(flows, Day(1978, 4, 1), 36, -200);
    const UsApr apr = UsAprOf(flows);
    ASSERT_EQ(apr.rates.size(), 1u);
    EXPECT_EQ(Hundredths(apr.rates[0]), 1182);
}

TEST(UsApr, GivesEveryRateOfFlowsWithSeveral) {
    // 100 lent, 230 back after a year, 132 more lent after two: 100·u² − 230·u + 132 = 0 for
    // u = 1 + i, whose roots are 1.1 and 1.2. The unit-period is the year between the flows.
    const std::vector<DatedFlow> flows = {
        {Day(2001, 1, 1), 100}, {Day(2002, 1, 1), -230}, {Day(2003, 1, 1), 132}};
    const UsApr apr = UsAprOf(flows);
    EXPECT_EQ(apr.unitPeriod, (UnitPeriod{Kind::kMonths, 12}));
    ASSERT_EQ(apr.rates.size(), 2u);
    EXPECT_NEAR(apr.rates[0], 10, 1e-12);
    EXPECT_NEAR(apr.rates[1], 20, 1e-12);
}

TEST(UsApr, FailsPlainlyWithoutARate) {
    const struct {
        const char* name;
        std::vector<DatedFlow> flows;
        const char* message;
    } cases[] = {
        {"none", {}, "There are no cash flows to find a rate for."},
        {"netting to nothing",
         {{Day(2020, 1, 1), 100}, {Day(2020, 1, 1), -100}},
         "There are no cash flows to find a rate for."},
        {"all to the borrower",
         {{Day(2020, 1, 1), 100}, {Day(2020, 2, 1), 50}},
         "Every cash flow is money to the borrower: no rate balances them."},
        {"all from the borrower",
         {{Day(2020, 1, 1), -100}, {Day(2020, 2, 1), -50}},
         "Every cash flow is money from the borrower: no rate balances them."},
        // 100 − 50·v + 100·v² stays above zero for every v = 1 / (1 + i) > 0.
        {"never balanced",
         {{Day(2020, 1, 1), 100}, {Day(2021, 1, 1), -50}, {Day(2022, 1, 1), 100}},
         "No rate balances these cash flows."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectFailsWith<LoanError>([&] { UsAprOf(test.flows); }, test.message);
    }
}

// Paragraph (b)(4): the unit-period of a transaction's periods.
TEST(UnitPeriodOf, IsTheCommonPeriodThatOccursMostOftenOrTheNearestStandardInterval) {
    const auto tally = [](std::initializer_list<std::pair<UnitPeriod, std::int64_t>> periods,
                          std::int64_t days) {
        PeriodTally result;
        for (const auto& [period, times] : periods) {
            result.Add(period, 0, times);
        }
        result.days = days;
        return result;
    };
    const UnitPeriod month{Kind::kMonths, 1};
    const UnitPeriod week{Kind::kWeeks, 1};
    const struct {
        const char* name;
        PeriodTally periods;
        UnitPeriod expected;
    } cases[] = {
        {"most often", tally({{month, 5}, {week, 3}}, 0), month},
        {"equally often: the shorter", tally({{month, 2}, {week, 2}}, 0), week},
        {"a period once is not common", tally({{month, 1}, {week, 2}}, 0), week},
        // 40 and 50 days: an average of 45, nearest to 6 weeks (42 days).
        {"no common period", tally({{{Kind::kDays, 40}, 1}, {{Kind::kDays, 50}, 1}}, 90),
         UnitPeriod{Kind::kWeeks, 6}},
        // 49 and 56 days: 52.5 lies midway between 7 and 8 weeks.
        {"midway: the shorter", tally({{{Kind::kWeeks, 7}, 1}, {{Kind::kWeeks, 8}, 1}}, 105),
         UnitPeriod{Kind::kWeeks, 7}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(UnitPeriodOf(test.periods), test.expected);
    }
}

TEST(PeriodBetween, NamesStandardIntervals) {
    const struct {
        std::chrono::sys_days from;
        std::chrono::sys_days to;
        unsigned seriesDay;
        UnitPeriod expected;
    } cases[] = {
        {Day(2023, 1, 31), Day(2023, 2, 28), 31, {Kind::kMonths, 1}},
        {Day(2023, 2, 28), Day(2023, 3, 31), 31, {Kind::kMonths, 1}},
        {Day(2024, 1, 30), Day(2024, 2, 29), 30, {Kind::kMonths, 1}},
        {Day(2023, 1, 10), Day(2024, 1, 10), 10, {Kind::kMonths, 12}},
        {Day(2023, 2, 1), Day(2023, 3, 1), 1, {Kind::kMonths, 1}},  // 28 days, but a month
        {Day(2023, 3, 1), Day(2023, 3, 29), 1, {Kind::kWeeks, 4}},
        {Day(2023, 3, 1), Day(2023, 3, 15), 1, {Kind::kWeeks, 2}},
        {Day(2023, 3, 1), Day(2023, 3, 16), 16, {Kind::kSemimonth, 1}},
        {Day(2023, 2, 16), Day(2023, 3, 1), 16, {Kind::kSemimonth, 1}},
        {Day(2023, 3, 1), Day(2023, 3, 11), 1, {Kind::kDays, 10}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(PeriodBetween(test.from, test.to, test.seriesDay), test.expected)
            << PeriodBetween(test.from, test.to, test.seriesDay).Name();
    }
}

// Paragraph (b)(5): full unit-periods and fractions, worked out by hand from the rules.
TEST(UnitPeriodClock, CountsAsParagraphB5Has) {
    const struct {
        const char* name;
        UnitPeriod unit;
        std::chrono::sys_days start;
        std::chrono::sys_days date;
        unsigned seriesDay;
        UnitPeriodTime expected;
    } cases[] = {
        // 1 March back to 1 February; 19 days from 10 February.
        {"month", {Kind::kMonths, 1}, Day(1978, 2, 10), Day(1978, 4, 1), 1, {1, 19.0 / 30}},
        // 30 April stands for the 31st, and 31 January is reached in three months back.
        {"month, end of month", {Kind::kMonths, 1}, Day(2023, 1, 31), Day(2023, 4, 30), 31, {3, 0}},
        {"month, the 30th", {Kind::kMonths, 1}, Day(2023, 1, 30), Day(2023, 4, 30), 30, {3, 0}},
        // 31 January to 1 March: one month back is 1 February, one day left.
        {"month, short month",
         {Kind::kMonths, 1},
         Day(2023, 1, 31),
         Day(2023, 3, 1),
         1,
         {1, 1.0 / 30}},
        // 4 months back and 9 days: 129 days of 90.
        {"quarter", {Kind::kMonths, 3}, Day(1978, 5, 23), Day(1978, 10, 1), 1, {1, 39.0 / 90}},
        // 6 days, then each month 30 days: 36 days of 15.
        {"semimonth", {Kind::kSemimonth, 1}, Day(1978, 2, 23), Day(1978, 4, 1), 1, {2, 6.0 / 15}},
        {"week", {Kind::kWeeks, 1}, Day(1978, 3, 20), Day(1978, 4, 21), 21, {4, 4.0 / 7}},
        {"4 weeks", {Kind::kWeeks, 4}, Day(1978, 3, 18), Day(1978, 4, 20), 20, {1, 5.0 / 28}},
        {"single term of days", {Kind::kDays, 255}, Day(1978, 1, 3), Day(1978, 9, 15), 15, {1, 0}},
        {"single term of months", {Kind::kMonths, 6}, Day(1978, 1, 3), Day(1978, 7, 3), 3, {1, 0}},
        // 30 months back and 12 days: 2 years; 3 January to 15 July 1978 is 193 days.
        {"year, days left",
         {Kind::kMonths, 12},
         Day(1978, 1, 3),
         Day(1980, 7, 15),
         15,
         {2, 193.0 / 365}},
        {"year, months left",
         {Kind::kMonths, 12},
         Day(1978, 1, 3),
         Day(1980, 4, 3),
         3,
         {2, 3.0 / 12}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const UnitPeriodTime time =
            UnitPeriodClock(test.unit, test.start, test.seriesDay).TimeTo(test.date);
        EXPECT_EQ(time.whole, test.expected.whole);
        EXPECT_DOUBLE_EQ(time.fraction, test.expected.fraction);
    }
}

TEST(UnitPeriod, NamesAndCountsAYear) {
    EXPECT_EQ((UnitPeriod{Kind::kMonths, 1}).Name(), "month");
    EXPECT_EQ((UnitPeriod{Kind::kMonths, 3}).Name(), "3 months");
    EXPECT_EQ((UnitPeriod{Kind::kMonths, 12}).Name(), "year");
    EXPECT_EQ((UnitPeriod{Kind::kWeeks, 2}).Name(), "2 weeks");
    EXPECT_EQ((UnitPeriod{Kind::kSemimonth, 1}).Name(), "semimonth");
    EXPECT_EQ((UnitPeriod{Kind::kDays, 255}).Name(), "255 days");
    EXPECT_EQ((UnitPeriod{Kind::kMonths, 3}).PerYear(), 4);
    EXPECT_EQ((UnitPeriod{Kind::kWeeks, 4}).PerYear(), 13);
    EXPECT_EQ((UnitPeriod{Kind::kSemimonth, 1}).PerYear(), 24);
    EXPECT_DOUBLE_EQ((UnitPeriod{Kind::kDays, 255}).PerYear(), 365.0 / 255);
}

}  // namespace
}  // namespace tavrino

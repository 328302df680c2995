#include "payment_calendar.h"

#include <gtest/gtest.h>

#include "date_text.h"
#include "loan_error.h"

namespace tavrino {
namespace {

using namespace std::chrono;

TEST(PaymentCalendar, MonthlyDatesKeepTheFirstDayClampedToTheMonthsEnd) {
    const struct {
        year_month_day first;
        std::int64_t period;
        year_month_day date;
    } cases[] = {
        {2024y / January / 31, 1, 2024y / January / 31},
        {2024y / January / 31, 2, 2024y / February / 29},  // leap year
        {2024y / January / 31, 3, 2024y / March / 31},     // not 29 Mar: from the first date
        {2024y / January / 31, 4, 2024y / April / 30},
        {2024y / January / 31, 13, 2025y / January / 31},
        {2024y / January / 31, 14, 2025y / February / 28},
        {2023y / January / 31, 2, 2023y / February / 28},
        {2024y / January / 30, 2, 2024y / February / 29},
        {2024y / January / 30, 3, 2024y / March / 30},
        {2024y / January / 29, 2, 2024y / February / 29},
        {2024y / February / 29, 13, 2025y / February / 28},
        {2024y / February / 29, 49, 2028y / February / 29},
        {1900y / January / 31, 2, 1900y / February / 28},  // 1900 is no leap year
        {2000y / January / 31, 2, 2000y / February / 29},  // 2000 is
        {2024y / December / 15, 2, 2025y / January / 15},
        {2024y / August / 31, 2, 2024y / September / 30},
        {2024y / August / 31, 5, 2024y / December / 31},
    };
    for (const auto& c : cases) {
        const PaymentCalendar calendar(c.first, 12);
        EXPECT_EQ(calendar.DateOf(c.period), sys_days{c.date})
            << DateText(c.first) << " period " << c.period;
    }
}

TEST(PaymentCalendar, WeeklyAndBiWeeklyDatesStepBySevenAndFourteenDays) {
    const PaymentCalendar weekly(2024y / February / 22, 52);
    EXPECT_EQ(weekly.DateOf(1), sys_days{2024y / February / 22});
    EXPECT_EQ(weekly.DateOf(2), sys_days{2024y / February / 29});
    EXPECT_EQ(weekly.DateOf(3), sys_days{2024y / March / 7});
    EXPECT_EQ(weekly.DateOf(53), sys_days{2025y / February / 20});

    const PaymentCalendar biWeekly(2023y / December / 25, 26);
    EXPECT_EQ(biWeekly.DateOf(2), sys_days{2024y / January / 8});
    EXPECT_EQ(biWeekly.DateOf(27), sys_days{2024y / December / 23});
}

TEST(PaymentCalendar, ADateFindsTheFirstPaymentOnOrAfterIt) {
    const PaymentCalendar monthly(2024y / January / 31, 12);
    const PaymentCalendar weekly(2024y / January / 1, 52);
    const PaymentCalendar biWeekly(2024y / January / 1, 26);
    const struct {
        const PaymentCalendar& calendar;
        year_month_day date;
        std::int64_t period;
    } cases[] = {
        {monthly, 2023y / June / 1, 1},      {monthly, 2024y / January / 31, 1},
        {monthly, 2024y / February / 1, 2},  {monthly, 2024y / February / 29, 2},
        {monthly, 2024y / March / 1, 3},     {monthly, 2024y / March / 31, 3},
        {monthly, 2025y / January / 31, 13}, {monthly, 2025y / February / 28, 14},
        {weekly, 2024y / January / 2, 2},    {weekly, 2024y / January / 8, 2},
        {weekly, 2024y / January / 9, 3},    {biWeekly, 2024y / January / 8, 2},
        {biWeekly, 2024y / January / 15, 2}, {biWeekly, 2024y / January / 16, 3},
    };
    for (const auto& c : cases) {
        const std::int64_t period = c.calendar.FirstPeriodOnOrAfter(sys_days{c.date});
        EXPECT_EQ(period, c.period) << DateText(c.date);
        EXPECT_GE(c.calendar.DateOf(period), sys_days{c.date});
    }
}

TEST(PaymentCalendar, DatesRunOnPastTheYearsChronoCanName) {
    // Ten million months from 2025: the Gregorian calendar repeats every 400 years (146097 days).
    const PaymentCalendar monthly(2025y / January / 31, 12);
    EXPECT_EQ(monthly.DateOf(4801) - monthly.DateOf(1), days{146097});
    EXPECT_EQ(monthly.DateOf(10'000'000) - monthly.DateOf(10'000'000 - 4800), days{146097});
    EXPECT_EQ(YearOf(monthly.DateOf(10'000'000)), 2025 + 9'999'999 / 12);
    EXPECT_EQ(YearOf(monthly.DateOf(4800 * 100 + 2)), 2025 + 40000);
    EXPECT_EQ(monthly.DateOf(4800 * 100 + 2) - days{146097 * 100}, sys_days{2025y / February / 28});
    EXPECT_EQ(monthly.FirstPeriodOnOrAfter(monthly.DateOf(9'999'999) + days{1}), 10'000'000);

    const PaymentCalendar weekly(2025y / January / 1, 52);
    EXPECT_EQ(YearOf(weekly.DateOf(10'000'000)),
              YearOf(weekly.DateOf(10'000'000) - days{146097}) + 400);
    EXPECT_EQ(YearOf(sys_days{2024y / December / 31}), 2024);
    EXPECT_EQ(StartOfYear(2024), sys_days{2024y / January / 1});
    EXPECT_EQ(StartOfYear(40'000) - StartOfYear(39'600), days{146097});
    EXPECT_EQ(YearOf(StartOfYear(-1)), -1);
}

TEST(PaymentCalendar, TimeBetweenCountsMonthsAsPaymentDatesDo) {
    const struct {
        year_month_day earlier;
        year_month_day later;
        MonthsAndDays time;
    } cases[] = {
        {2024y / January / 31, 2024y / January / 31, {0, 0}},
        {2024y / January / 31, 2024y / February / 29, {1, 0}},
        {2024y / January / 31, 2024y / March / 30, {1, 30}},
        {2024y / January / 31, 2026y / March / 31, {26, 0}},
        {2024y / March / 15, 2054y / April / 20, {361, 5}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeBetween(sys_days{c.earlier}, sys_days{c.later}), c.time)
            << DateText(c.earlier) << " to " << DateText(c.later);
    }
}

TEST(PaymentCalendar, FirstOfNextMonth) {
    EXPECT_EQ(FirstOfNextMonth(2024y / December / 15), 2025y / January / 1);
    EXPECT_EQ(FirstOfNextMonth(2024y / January / 31), 2024y / February / 1);
}

TEST(PaymentCalendar, RefusesADateThatDoesNotExistAndAnUnknownFrequency) {
    EXPECT_THROW(PaymentCalendar(2023y / February / 29, 12), LoanError);
    EXPECT_THROW(PaymentCalendar(year_month_day{}, 12), LoanError);
    EXPECT_THROW(PaymentCalendar(2024y / January / 1, 4), LoanError);
}

}  // namespace
}  // namespace tavrino

#include "loan_costs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analysis_schedule.h"
#include "date_text.h"
#include "expect_fails_with.h"
#include "flow_dates.h"
#include "loan_error.h"
#include "loan_fixture.h"

namespace tavrino {
namespace {

AnalysisInputs WholeCentsFrom(std::chrono::year_month_day firstPaymentDate) {
    AnalysisInputs inputs;
    inputs.firstPaymentDate = firstPaymentDate;
    inputs.wholeCents = true;
    return inputs;
}

// 10,000 at 6 % over 12 months, 860.66 a month in whole cents (the last payment 860.70), payments
// from 1 March 2024: the regular loan date is 1 February 2024. The figures below come from a
// separate simulation of the schedule's rules in decimals and bisection of each rate's equation
// written out by hand.
class LoanCostsTest : public ::testing::Test {
protected:
    LoanState loan = Loan(10000, 860.66, 6, 12, 0);
    AnalysisInputs inputs = WholeCentsFrom(std::chrono::year{2024} / 3 / 1);
    AnalysisSchedule schedule = AnalysisSchedule::Build(loan, inputs);
    // One point (100.00), 250 at signing and 150 added to the loan: 500 of prepaid charges.
    LoanCosts costs{.points = 1, .feesAtSigning = 250, .feesFinanced = 150};

    CostFigures Figures() const { return CostFiguresOf(loan, inputs, schedule, costs); }
};

TEST_F(LoanCostsTest, ChargesPointsAndFeesBeforeTheRate) {
    const CostFigures figures = Figures();
    EXPECT_EQ(figures.loanDate, Day(2024, 2, 1));
    EXPECT_EQ(figures.points, 100);
    EXPECT_EQ(figures.oddDaysInterest, 0);
    EXPECT_EQ(figures.paidAtSigning, 350);
    EXPECT_EQ(figures.prepaidFinanceCharge, 500);
    EXPECT_EQ(figures.amountFinanced, 9500);
    EXPECT_DOUBLE_EQ(figures.totalOfPayments, 10327.96);  // 11 × 860.66 + 860.70
    EXPECT_DOUBLE_EQ(figures.financeCharge, 827.96);
    // 9500 = Σ P_j / (1 + i)^j, APR = 12i; the APRC is (1 + i)^12 − 1 of the same i.
    EXPECT_EQ(figures.aprUs.unitPeriod, (UnitPeriod{UnitPeriod::Kind::kMonths, 1}));
    ASSERT_EQ(figures.aprUs.rates.size(), 1u);
    EXPECT_NEAR(figures.aprUs.rates[0], 15.715149966611394, 1e-11);
    ASSERT_EQ(figures.aprcEu.size(), 1u);
    EXPECT_NEAR(figures.aprcEu[0], 16.897976379089518, 1e-11);
    // 1.005^12 − 1.
    EXPECT_NEAR(figures.effectiveAnnualRate, 6.1677811864499569, 1e-12);
}

TEST_F(LoanCostsTest, ChargesTheOddDaysOfAFirstPeriodAtSigning) {
    const struct {
        const char* name;
        std::chrono::sys_days loanDate;
        double oddDaysInterest;  // 10,000 × 6 % × days / 365, in cents
        double amountFinanced;
        double financeCharge;
        double aprUs;
        double aprcEu;
    } cases[] = {
        // 15 days before 1 February: t = j, f = 15/30; the APRC's times j/12 + 15/365.
        {"long", Day(2024, 1, 17), 24.66, 9475.34, 852.62, 15.018481130042397, 16.117917282930612},
        // 10 days after: 19 days to 1 March, t = j − 1, f = 19/30; times (j − 1)/12 + 19/366.
        {"short", Day(2024, 2, 11), -16.44, 9516.44, 811.52, 16.329832533218693,
         17.647457563751791},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        costs.loanDate = test.loanDate;
        const CostFigures figures = Figures();
        EXPECT_DOUBLE_EQ(figures.oddDaysInterest, test.oddDaysInterest);
        EXPECT_DOUBLE_EQ(figures.paidAtSigning, 350 + test.oddDaysInterest);
        EXPECT_DOUBLE_EQ(figures.amountFinanced, test.amountFinanced);
        EXPECT_DOUBLE_EQ(figures.financeCharge, test.financeCharge);
        EXPECT_DOUBLE_EQ(figures.totalOfPayments, 10327.96);
        EXPECT_NEAR(figures.aprUs.rates.at(0), test.aprUs, 1e-11);
        EXPECT_NEAR(figures.aprcEu.at(0), test.aprcEu, 1e-11);
    }
}

TEST_F(LoanCostsTest, LeavesOutExtraPaymentsAsDisclosuresDo) {
    inputs.extraPayment = 500;
    const AnalysisSchedule withoutExtras = AnalysisSchedule::Build(loan, WithoutExtras(inputs));
    const CostFigures figures = CostFiguresOf(loan, inputs, withoutExtras, costs);
    EXPECT_DOUBLE_EQ(figures.totalOfPayments, 10327.96);
    EXPECT_NEAR(figures.aprUs.rates.at(0), 15.715149966611394, 1e-11);
}

TEST_F(LoanCostsTest, FailsPlainly) {
    const struct {
        const char* name;
        LoanCosts costs;
        const char* message;
    } cases[] = {
        {"loan date on the first payment",
         {.loanDate = Day(2024, 3, 1)},
         "The loan date must come before the first payment."},
        {"nothing financed",
         {.feesAtSigning = 6000, .feesFinanced = 4000},
         "The costs come to the whole present balance or more: nothing is left financed."},
        {"points not a number", {.points = NAN}, "The amount of the points is not a number."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        costs = test.costs;
        ExpectFailsWith<LoanError>([&] { Figures(); }, test.message);
    }
}

TEST(PlainCostFigures, AreThoseOfTheLoansOwnPayment) {
    // The payment of 10,000 at 6 % over 12 months at full precision, 860.6642970708066.
    const LoanState loan = SolvedForPayment(10000, 6, 12);
    const CostFigures figures =
        PlainCostFiguresOf(loan, std::chrono::year{2024} / 3 / 1,
                           {.points = 1, .feesAtSigning = 250, .feesFinanced = 150});
    EXPECT_EQ(figures.amountFinanced, 9500);
    EXPECT_NEAR(figures.totalOfPayments, 10327.971564849680, 1e-9);
    EXPECT_NEAR(figures.financeCharge, 827.971564849680, 1e-9);
    EXPECT_NEAR(figures.aprUs.rates.at(0), 15.715416458070405, 1e-10);
}

TEST(PlainCostFigures, WithoutCostsTheRatesAreTheLoansOwn) {
    // The payment solves the same equation as the APR, whatever the timing: the APR is the
    // nominal rate and the APRC its effective rate. Up front the loan is paid out on the day of
    // the first payment.
    for (const bool upFront : {false, true}) {
        SCOPED_TRACE(upFront ? "up front" : "in arrears");
        const LoanState loan = SolvedForPayment(10000, 6, 12, upFront);
        const CostFigures figures = PlainCostFiguresOf(loan, std::chrono::year{2024} / 3 / 1, {});
        EXPECT_EQ(figures.loanDate, upFront ? Day(2024, 3, 1) : Day(2024, 2, 1));
        EXPECT_NEAR(figures.aprUs.rates.at(0), 6, 1e-12);
        EXPECT_NEAR(figures.aprcEu.at(0), 6.1677811864499569, 1e-12);
    }
}

TEST(RegularFirstPaymentDate, IsOnePeriodAfterTheLoan) {
    EXPECT_EQ(RegularFirstPaymentDate(Day(2024, 1, 31), 12, false),
              std::chrono::year{2024} / 2 / 29);
    EXPECT_EQ(RegularFirstPaymentDate(Day(2024, 1, 15), 12, false),
              std::chrono::year{2024} / 2 / 15);
    EXPECT_EQ(RegularFirstPaymentDate(Day(2024, 1, 15), 26, false),
              std::chrono::year{2024} / 1 / 29);
    EXPECT_EQ(RegularFirstPaymentDate(Day(2024, 1, 15), 52, false),
              std::chrono::year{2024} / 1 / 22);
    EXPECT_EQ(RegularFirstPaymentDate(Day(2024, 1, 15), 12, true),
              std::chrono::year{2024} / 1 / 15);
}

// A month after a month's last day is the next month's last day; any other day is kept, or moved
// back to the end of a shorter month.
TEST(RegularFirstPaymentDate, KeepsAMonthEndAMonthEnd) {
    using std::chrono::year;
    const struct {
        std::chrono::sys_days loanDate;
        std::chrono::year_month_day firstPayment;
    } cases[] = {
        {Day(2025, 1, 31), year{2025} / 2 / 28},   {Day(2025, 1, 30), year{2025} / 2 / 28},
        {Day(2025, 1, 29), year{2025} / 2 / 28},   {Day(2025, 1, 28), year{2025} / 2 / 28},
        {Day(2024, 1, 30), year{2024} / 2 / 29},   {Day(2024, 2, 29), year{2024} / 3 / 31},
        {Day(2025, 2, 28), year{2025} / 3 / 31},   {Day(2025, 3, 31), year{2025} / 4 / 30},
        {Day(2025, 4, 30), year{2025} / 5 / 31},   {Day(2025, 4, 29), year{2025} / 5 / 29},
        {Day(2025, 11, 30), year{2025} / 12 / 31}, {Day(2025, 12, 31), year{2026} / 1 / 31},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(RegularFirstPaymentDate(test.loanDate, 12, false), test.firstPayment)
            << DateText(test.loanDate);
    }
}

// The odd days of monthly loans of 10,000 at 6 %, by hand: 10,000 × 0.06 × days / 365. A first
// period from a month's end, or from the 29th to the 31st, to the end of the next (shorter) month
// is a regular month; counted back a month, a first payment at a month's end lands on the loan's
// day of the month (a month's end for a loan paid out at one) where that is later.
TEST(PlainCostFigures, AMonthFromTheEndOfAMonthHasNoOddDays) {
    using std::chrono::year;
    const LoanState loan = SolvedForPayment(10000, 6, 12);
    const struct {
        const char* name;
        std::chrono::sys_days loanDate;
        std::chrono::year_month_day firstPayment;
        int oddDays;
    } cases[] = {
        {"31 Jan to 28 Feb", Day(2025, 1, 31), year{2025} / 2 / 28, 0},
        {"30 Jan to 28 Feb", Day(2025, 1, 30), year{2025} / 2 / 28, 0},
        {"31 Jan to 29 Feb", Day(2024, 1, 31), year{2024} / 2 / 29, 0},
        {"31 Mar to 30 Apr", Day(2025, 3, 31), year{2025} / 4 / 30, 0},
        {"30 Apr to 31 May", Day(2025, 4, 30), year{2025} / 5 / 31, 0},
        {"28 Feb to 31 Mar", Day(2025, 2, 28), year{2025} / 3 / 31, 0},
        {"30 Apr to 30 May", Day(2025, 4, 30), year{2025} / 5 / 30, 0},
        // 28 Feb 2024 is not the month's end: a day short of the month from 28 Jan.
        {"31 Jan to 28 Feb 2024", Day(2024, 1, 31), year{2024} / 2 / 28, -3},
        {"27 Jan to 28 Feb", Day(2025, 1, 27), year{2025} / 2 / 28, 1},
        {"1 Feb to 28 Feb", Day(2025, 2, 1), year{2025} / 2 / 28, -4},
        // Longer first periods: from 28 Feb and 31 Mar, the month ends before the payments.
        {"31 Jan to 31 Mar", Day(2025, 1, 31), year{2025} / 3 / 31, 28},
        {"31 Jan to 30 Apr", Day(2025, 1, 31), year{2025} / 4 / 30, 59},
        {"28 Feb to 30 Apr", Day(2025, 2, 28), year{2025} / 4 / 30, 31},
        {"15 Jan to 1 Mar", Day(2025, 1, 15), year{2025} / 3 / 1, 17},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const CostFigures figures =
            PlainCostFiguresOf(loan, test.firstPayment, {.loanDate = test.loanDate});
        EXPECT_EQ(figures.loanDate, test.loanDate);
        EXPECT_NEAR(figures.oddDaysInterest, 10000 * 0.06 * test.oddDays / 365, 1e-9);
    }
}

}  // namespace
}  // namespace tavrino

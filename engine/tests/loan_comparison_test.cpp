#include "loan_comparison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis_entries.h"
#include "date_text.h"
#include "loan_error.h"
#include "loan_fixture.h"
#include "loan_totals.h"
#include "number_text.h"

namespace tavrino {
namespace {

using namespace std::chrono;

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

std::string Money(double value) {
    return PictureText(value, MoneyPicture);
}

// A loan without analysis inputs is compared by its own amortization schedule: the payment, n
// payments and the totals row, bit for bit, and the results report's totals to the cent.
TEST(LoanComparison, APlainLoanHasTheFiguresOfItsSchedule) {
    const std::vector<LoanState> loans = {
        SolvedForPayment(100000, 6, 360),
        SolvedForPayment(100000, 6, 360, true),
        Loan(250000, 0, 4.1, 20 * 26, 0, false, 26),
        Loan(250000, 0, 4.5, 25 * 52, 10000, true, 52),
        Loan(12000, 0, 0, 12, 0),
    };
    for (LoanState loan : loans) {
        Calcpmt(loan);
        BuildSchedule(loan);
        SCOPED_TRACE(testing::Message() << loan.n << " periods, " << loan.PeriodsPerYear
                                        << " a year, up front " << int{loan.UpFront});
        const ComparisonFigures figures =
            ComparisonFiguresOf(loan, PlainInputs(2027y / January / 31));
        const ScheduleRow totals = loan.Schedule.Row(std::int64_t{loan.n} + 1);
        EXPECT_EQ(Bits(figures.payment), Bits(loan.pmt));
        EXPECT_EQ(figures.payments, loan.n);
        EXPECT_EQ(Bits(figures.totalPaid), Bits(totals.Payment));
        EXPECT_EQ(Bits(figures.totalInterest), Bits(totals.Interest));
        EXPECT_EQ(Money(figures.totalPaid), Money(TotalPayments(loan)));
        EXPECT_EQ(Money(figures.totalInterest), Money(TotalInterest(loan)));
        EXPECT_FALSE(figures.wholeCents);
        ASSERT_FALSE(figures.balanceCurve.empty());
        EXPECT_EQ(figures.balanceCurve.front().balance, loan.PV);
        EXPECT_EQ(Bits(figures.balanceCurve.back().balance),
                  Bits(loan.Schedule.Row(loan.n).Balance));
    }
}

TEST(LoanComparison, TheThirtyYearMortgageInArrearsAndUpFront) {
    const ComparisonFigures arrears =
        ComparisonFiguresOf(SolvedForPayment(100000, 6, 360), PlainInputs(2027y / January / 1));
    EXPECT_EQ(Money(arrears.payment), "599.55");
    EXPECT_EQ(Money(arrears.totalPaid), "215,838.19");
    EXPECT_EQ(Money(arrears.totalInterest), "115,838.19");
    EXPECT_EQ(DateText(arrears.payoffDate), "2056-12-01");
    const ComparisonFigures upFront = ComparisonFiguresOf(SolvedForPayment(100000, 6, 360, true),
                                                          PlainInputs(2027y / January / 1));
    EXPECT_EQ(Money(upFront.payment), "596.57");
    EXPECT_EQ(Money(upFront.totalPaid), "214,764.37");
    EXPECT_EQ(Money(upFront.totalInterest), "114,764.37");
}

// Whole cents with extras against the plain recurrence: 100,000 at 6 % over 360 months, 599.55 a
// month and 200 more from the first, each month's interest rounded to cents.
TEST(LoanComparison, ALoanWithExtrasInWholeCents) {
    std::int64_t balance = 10'000'000;
    std::int64_t interest = 0;
    std::int64_t payments = 0;
    for (std::int64_t k = 1; balance > 0; ++k) {
        const std::int64_t due = std::llround(static_cast<double>(balance) * 0.005);
        interest += due;
        balance -= std::min<std::int64_t>(59955 + 20000, balance + due) - due;
        payments = k;
    }
    AnalysisInputs inputs;
    inputs.firstPaymentDate = 2027y / January / 31;
    inputs.extraPayment = 200;
    const ComparisonFigures figures = ComparisonFiguresOf(SolvedForPayment(100000, 6, 360), inputs);
    EXPECT_EQ(figures.payment, 599.55);
    EXPECT_EQ(figures.payments, payments);
    EXPECT_EQ(std::llround(figures.totalInterest * 100), interest);
    EXPECT_EQ(std::llround(figures.totalPaid * 100), 10'000'000 + interest);
    EXPECT_TRUE(figures.wholeCents);
    // Month-end dates keep to the month's last day.
    const year_month_day payoff{figures.payoffDate};
    EXPECT_EQ(payoff,
              year_month_day{year_month_day_last{2027y / January / last} + months{payments - 1}});
}

// A change of the rate in the first period replaces the loan's own payment.
TEST(LoanComparison, TheFirstPaymentFollowsARateChangeInTheFirstPeriod) {
    LoanState loan = SolvedForPayment(100000, 6, 360);
    AnalysisInputs inputs = PlainInputs(2027y / January / 1);
    inputs.rateChanges = {{1, 12}};
    LoanState atTwelve = Loan(100000, 0, 12, 360, 0);
    EXPECT_EQ(Bits(ComparisonFiguresOf(loan, inputs).payment), Bits(Calcpmt(atTwelve)));
}

TEST(LoanComparison, DifferencesInWholeCentsAreExact) {
    const auto figures = [](double payment, std::int64_t payments, double paid, double interest) {
        ComparisonFigures loan;
        loan.payment = payment;
        loan.payments = payments;
        loan.totalPaid = paid;
        loan.totalInterest = interest;
        loan.wholeCents = true;
        return loan;
    };
    const ComparisonFigures first = figures(0.1, 360, 1000.3, 0.3);
    ComparisonFigures other = figures(0.3, 300, 1000.1, 0.1);
    const LoanDifference difference = DifferenceOf(other, first);
    EXPECT_EQ(difference.payment, 0.2);
    EXPECT_EQ(difference.payments, -60);
    EXPECT_EQ(difference.totalPaid, -0.2);
    EXPECT_EQ(difference.totalInterest, -0.2);
    // Not both in whole cents: the plain difference.
    other.wholeCents = false;
    EXPECT_EQ(DifferenceOf(other, first).payment, 0.3 - 0.1);
}

TEST(LoanComparison, ALoanThatCannotBeAnalysedSaysWhy) {
    LoanState noPeriods = Loan(100000, 500, 6, 0, 0);
    EXPECT_THROW(ComparisonFiguresOf(noPeriods, PlainInputs(2027y / January / 1)), LoanError);
    LoanState shortOfInterest = Loan(100000, 400, 6, 360, 0);
    EXPECT_THROW(ComparisonFiguresOf(shortOfInterest, PlainInputs(2027y / January / 1)), LoanError);
}

// One-off payments given by date fall on the first payment on or after the date.
TEST(AnalysisEntries, DatesFindTheirPeriodsByTheCalendar) {
    AnalysisEntries entries;
    entries.firstPaymentDate = 2027y / January / 31;
    entries.extraPayment = 25;
    entries.extraFromPeriod = 3;
    entries.rateChanges = {{61, 7.5}};
    entries.wholeCents = false;
    struct Case {
        std::int16_t perYear;
        OneOffEntry entry;
        std::int64_t period;
    };
    const std::vector<Case> cases = {
        {12, {std::int64_t{7}, 100}, 7},
        {12, {2026y / December / 1, 100}, 1},
        {12, {2027y / January / 31, 100}, 1},
        {12, {2027y / February / 28, 100}, 2},  // 31 January, then 28 February
        {12, {2027y / March / 1, 100}, 3},
        {12, {2028y / February / 29, 100}, 14},
        {52, {2027y / February / 7, 100}, 2},
        {52, {2027y / February / 8, 100}, 3},
        {26, {2027y / February / 14, 100}, 2},
        {26, {2027y / February / 15, 100}, 3},
    };
    for (const Case& c : cases) {
        entries.oneOffExtras = {c.entry};
        const AnalysisInputs inputs = InputsOf(entries, c.perYear);
        ASSERT_EQ(inputs.oneOffExtras.size(), 1u);
        EXPECT_EQ(inputs.oneOffExtras[0], (OneOffExtra{c.period, 100})) << c.perYear;
        EXPECT_EQ(inputs.firstPaymentDate, entries.firstPaymentDate);
        EXPECT_EQ(inputs.extraPayment, 25);
        EXPECT_EQ(inputs.extraFromPeriod, 3);
        EXPECT_EQ(inputs.rateChanges, entries.rateChanges);
        EXPECT_FALSE(inputs.wholeCents);
    }
}

}  // namespace
}  // namespace tavrino

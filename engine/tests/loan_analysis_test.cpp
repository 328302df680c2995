#include "loan_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "balance_curve.h"
#include "date_text.h"
#include "loan_fixture.h"
#include "solve.h"

namespace tavrino {
namespace {

using namespace std::chrono;

std::int64_t Cents(double amount) {
    return std::llround(amount * 100);
}

struct Outcome {
    std::int64_t payments = 0;
    std::int64_t interest = 0;  // cents
};

// 100,000 at 6 % over 360 months in whole cents, the plain way: each month's interest rounded,
// the payment of 599.55 plus that month's extras, and the payment that clears the balance last.
Outcome PlainMortgageInCents(std::int64_t extra, std::int64_t extraFrom,
                             std::map<std::int64_t, std::int64_t> oneOffs) {
    std::int64_t balance = 10'000'000;
    Outcome outcome;
    for (std::int64_t k = 1; k <= 360; ++k) {
        const std::int64_t interest = std::llround(static_cast<double>(balance) * 0.005);
        std::int64_t payment = 59955 + (k >= extraFrom ? extra : 0) + oneOffs[k];
        outcome.interest += interest;
        if (k == 360 || payment >= balance + interest) {
            return {k, outcome.interest};
        }
        balance -= payment - interest;
    }
    return outcome;
}

// The same without rounding, by the closed form of an annuity: with a payment P from the first
// month the balance after m months is B·(1 + r)^m − P·((1 + r)^m − 1)/r; the loan ends in the
// first month whose payment would take it to zero or below, which pays off the balance before it.
Outcome ClosedFormMortgage(double payment) {
    const double r = 0.005;
    const double pv = 100000;
    const auto payments =
        static_cast<std::int64_t>(std::ceil(-std::log(1 - r * pv / payment) / std::log(1 + r)));
    const double grown = std::pow(1 + r, static_cast<double>(payments - 1));
    const double before = pv * grown - payment * (grown - 1) / r;
    const double paid = static_cast<double>(payments - 1) * payment + before * (1 + r);
    return {payments, Cents(paid - pv)};
}

struct Extras {
    double extra;
    std::int64_t from;
    std::map<std::int64_t, std::int64_t> oneOffs;  // cents
};

TEST(LoanAnalysis, PeriodsAndInterestSavedOnAThirtyYearMortgage) {
    const LoanState loan = SolvedForPayment(100000, 6, 360);
    const Outcome plain = PlainMortgageInCents(0, 1, {});
    ASSERT_EQ(plain.payments, 360);
    const std::vector<Extras> table = {
        {0, 1, {}},
        {100, 1, {}},
        {200, 1, {}},
        {500, 1, {}},
        {1000, 1, {}},
        {100, 61, {}},
        {0, 1, {{12, 1'000'000}}},
        {0, 1, {{1, 5'000'000}}},
        {50, 25, {{60, 500'000}, {120, 500'000}, {120, 123}}},
        {0, 1, {{359, 100}}},
        {0, 1, {{360, 100'000}}},
    };
    for (const Extras& extras : table) {
        AnalysisInputs inputs;
        inputs.firstPaymentDate = 2025y / January / 1;
        inputs.extraPayment = extras.extra;
        inputs.extraFromPeriod = extras.from;
        std::map<std::int64_t, std::int64_t> summed;
        for (const auto& [period, cents] : extras.oneOffs) {
            inputs.oneOffExtras.push_back({period, static_cast<double>(cents) / 100});
            summed[period] += cents;
        }
        SCOPED_TRACE(testing::Message() << "extra " << extras.extra << " from " << extras.from
                                        << ", " << extras.oneOffs.size() << " one-offs");

        const Outcome expected =
            PlainMortgageInCents(Cents(extras.extra), extras.from, std::move(summed));
        const LoanAnalysis cents = AnalyzeLoan(loan, inputs);
        EXPECT_EQ(cents.summary.payments, expected.payments);
        EXPECT_EQ(cents.summary.periodsSaved, plain.payments - expected.payments);
        EXPECT_EQ(Cents(cents.summary.totalInterest), expected.interest);
        EXPECT_EQ(Cents(cents.summary.interestSaved), plain.interest - expected.interest);
        EXPECT_EQ(cents.summary.timeSaved,
                  (MonthsAndDays{cents.summary.periodsSaved, 0}));  // the 1st of each month
        EXPECT_EQ(cents.summary.payoffDate, cents.schedule.Row(expected.payments).date);

        if (extras.extra > 0 && extras.from == 1 && extras.oneOffs.empty()) {
            inputs.wholeCents = false;
            const LoanAnalysis exact = AnalyzeLoan(loan, inputs);
            const Outcome closed = ClosedFormMortgage(loan.pmt + extras.extra);
            EXPECT_EQ(exact.summary.payments, closed.payments);
            EXPECT_EQ(Cents(exact.summary.totalInterest), closed.interest);
        }
    }
}

TEST(LoanAnalysis, TheSummaryOfAWeeklyLoanWithExtras) {
    const LoanState loan = Loan(10000, 0, 5, 52 * 5, 0, false, 52);
    LoanState solved = loan;
    Calcpmt(solved);
    AnalysisInputs inputs;
    inputs.firstPaymentDate = 2025y / March / 3;
    inputs.extraPayment = 20;
    const LoanAnalysis analysis = AnalyzeLoan(solved, inputs);
    const AnalysisSummary& summary = analysis.summary;
    EXPECT_EQ(analysis.withoutExtras.totals.payments, 260);
    EXPECT_EQ(summary.periodsSaved, 260 - summary.payments);
    // A week saved is seven days: the months and days between the two payoff dates.
    const sys_days payoff = sys_days{2025y / March / 3} + weeks{summary.payments - 1};
    const sys_days withoutExtras = sys_days{2025y / March / 3} + weeks{259};
    EXPECT_EQ(summary.payoffDate, payoff);
    EXPECT_EQ(DateText(withoutExtras), "2030-02-18");
    EXPECT_EQ(summary.timeSaved, TimeBetween(payoff, withoutExtras));
    EXPECT_GT(summary.interestSaved, 0);
    EXPECT_NEAR(summary.totalPaid, summary.totalInterest + 10000, 1e-6);
    EXPECT_NEAR(summary.totalExtra,
                20.0 * static_cast<double>(summary.payments - 1) +
                    analysis.schedule.Row(summary.payments).extra,
                1e-6);
}

TEST(LoanAnalysis, WithoutExtrasNothingIsSavedAndTheScheduleIsBuiltOnce) {
    const LoanState loan = SolvedForPayment(100000, 6, 360, true);
    AnalysisInputs inputs;
    inputs.firstPaymentDate = 2025y / January / 31;
    inputs.rateChanges = {{100, 8}};
    std::vector<double> reports;
    const LoanAnalysis analysis = AnalyzeLoan(
        loan, inputs, {.stop = {}, .progress = [&](double f) { reports.push_back(f); }});
    EXPECT_EQ(analysis.summary.periodsSaved, 0);
    EXPECT_EQ(analysis.summary.interestSaved, 0);
    EXPECT_EQ(analysis.summary.timeSaved, MonthsAndDays{});
    EXPECT_EQ(DateText(analysis.summary.payoffDate), "2054-12-31");
    EXPECT_EQ(analysis.withoutExtras.totals.interest, analysis.summary.totalInterest);
    EXPECT_EQ(analysis.withoutExtras.balanceCurve.size(), 361u);
    EXPECT_EQ(reports, std::vector<double>{1.0});
}

TEST(LoanAnalysis, TheSummaryTellsOfATermThatRoundingUpShortens) {
    // 1.00 over 200 periods at no interest: .005 a period, rounded up to .01, repays it in 100.
    const struct {
        double pv;
        bool wholeCents;
        bool extras;
        std::int64_t left;
    } cases[] = {
        {1, true, false, 100},
        {1, true, true, 100},  // measured on the loan without extras, which rounds the same
        {1, false, false, 0},
        {100000, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.pv << " cents " << c.wholeCents << " extras " << c.extras);
        LoanState loan = Loan(c.pv, 0, 0, 200, 0);
        Calcpmt(loan);
        AnalysisInputs inputs;
        inputs.firstPaymentDate = 2025y / January / 1;
        inputs.wholeCents = c.wholeCents;
        if (c.extras) {
            inputs.oneOffExtras = {{1, 0.5}};
        }
        EXPECT_EQ(AnalyzeLoan(loan, inputs).summary.periodsLeftOfTerm, c.left);
    }
}

TEST(LoanAnalysis, ALoanThatExtrasMakeLongerSavesNegativeTimeInBothParts) {
    // 1.50 over 200 months at no interest pays .0075, rounded up to .01: 150 payments. A one-off
    // .50 in month 1 and a rate change to 0 % in month 2 leave .99 over 199 months: .004975 a
    // month, rounded to .00, so that loan runs all 200, the last paying .99.
    LoanState loan = Loan(1.5, 0, 0, 200, 0);
    Calcpmt(loan);
    AnalysisInputs inputs;
    inputs.firstPaymentDate = 2025y / January / 31;
    inputs.wholeCents = true;
    inputs.oneOffExtras = {{1, 0.5}};
    inputs.rateChanges = {{2, 0}};
    const AnalysisSummary summary = AnalyzeLoan(loan, inputs).summary;
    EXPECT_EQ(summary.payments, 200);
    EXPECT_EQ(summary.periodsSaved, -50);
    // 30 June 2037 (payment 150) to 31 August 2041 (payment 200): 50 months and a day.
    EXPECT_EQ(DateText(summary.payoffDate), "2041-08-31");
    EXPECT_EQ(summary.timeSaved, (MonthsAndDays{-50, -1}));
}

TEST(LoanAnalysis, ProgressRunsOnceFromZeroToOneOverBothBuilds) {
    const LoanState loan = Loan(1e9, 0, 0.001, 400'000, 0);
    LoanState solved = loan;
    Calcpmt(solved);
    AnalysisInputs inputs;
    inputs.firstPaymentDate = 2025y / January / 1;
    inputs.extraPayment = 100;
    std::vector<double> reports;
    AnalyzeLoan(solved, inputs, {.stop = {}, .progress = [&](double f) { reports.push_back(f); }});
    ASSERT_GE(reports.size(), 6u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 1);
    EXPECT_LE(reports.front(), 0.5);
}

void ExpectFallingCurve(const std::vector<BalancePoint>& curve, std::int64_t lastPeriod,
                        std::size_t points) {
    ASSERT_EQ(curve.size(), points);
    EXPECT_EQ(curve.front().period, 0);
    EXPECT_EQ(curve.front().balance, 100000);
    EXPECT_EQ(DateText(curve.front().date), "2024-12-01");
    EXPECT_EQ(curve.back().period, lastPeriod);
    EXPECT_EQ(curve.back().balance, 0);
    for (std::size_t j = 1; j < curve.size(); ++j) {
        EXPECT_GT(curve[j].period, curve[j - 1].period);
        EXPECT_LT(curve[j].balance, curve[j - 1].balance);
    }
}

TEST(LoanAnalysis, TheBalanceCurvesSpanBothLoansAtFewPoints) {
    const LoanState loan = SolvedForPayment(100000, 6, 360);
    AnalysisInputs inputs;
    inputs.firstPaymentDate = 2025y / January / 1;
    inputs.extraPayment = 200;
    const LoanAnalysis analysis = AnalyzeLoan(loan, inputs);
    const std::int64_t last = analysis.schedule.RowCount();
    ExpectFallingCurve(analysis.balanceCurve, last, static_cast<std::size_t>(last + 1));

    const std::vector<BalancePoint> sampled = BalanceCurve(analysis.schedule, 50);
    ExpectFallingCurve(sampled, last, 50);
    for (const BalancePoint& point : sampled) {
        EXPECT_EQ(point.balance, analysis.schedule.BalanceAfter(point.period));
        EXPECT_EQ(point.date, analysis.schedule.DateOf(point.period));
    }

    // Without extras: every period, and every 8th of them when at most 50 points are asked for.
    ExpectFallingCurve(analysis.withoutExtras.balanceCurve, 360, 361);
    inputs.extraPayment = 0;
    const AnalysisOutline outline = AnalysisSchedule::Outline(loan, inputs, 50);
    ExpectFallingCurve(outline.balanceCurve, 360, 46);
    const AnalysisSchedule full = AnalysisSchedule::Build(loan, inputs);
    for (const BalancePoint& point : outline.balanceCurve) {
        EXPECT_TRUE(point.period % 8 == 0 || point.period == 360) << point.period;
        EXPECT_EQ(point.balance, full.BalanceAfter(point.period)) << point.period;
    }
    EXPECT_EQ(outline.totals.interest, full.Totals().interest);
    EXPECT_EQ(outline.payoffDate, full.DateOf(360));
}

}  // namespace
}  // namespace tavrino

#include "analysis_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stop_token>
#include <string>
#include <vector>

#include "date_text.h"
#include "expect_fails_with.h"
#include "loan_error.h"
#include "loan_fixture.h"
#include "solve.h"
#include "yearly_summary.h"

namespace tavrino {
namespace {

using namespace std::chrono;

AnalysisInputs Inputs(bool wholeCents, year_month_day first = 2025y / January / 1) {
    AnalysisInputs inputs;
    inputs.firstPaymentDate = first;
    inputs.wholeCents = wholeCents;
    return inputs;
}

std::int64_t Cents(double amount) {
    return std::llround(amount * 100);
}

LoanState SolvedLoan(double pv, double i, std::int32_t n, double fv, bool upFront,
                     std::int16_t perYear) {
    LoanState loan = Loan(pv, 0, i, n, fv, upFront, perYear);
    Calcpmt(loan);
    return loan;
}

TEST(AnalysisSchedule, WithoutExtrasOrWholeCentsTheRowsAreTheAmortizationSchedulesBitForBit) {
    std::vector<LoanState> loans = {
        Loan(100000, 599.55, 6, 360, 0),  // a rounded payment leaves a little owing
        Loan(1000, 173.27827301062763, 12, 3, 500, true),
        Loan(1000, 504.9504950495046, 12, 1, 500, true),
        Loan(12000, 1000, 0, 12, 0),
        Loan(100000, 700, 6, 360, 0),  // more than needed: the balance runs below zero
    };
    for (const bool upFront : {false, true}) {
        for (const std::int16_t perYear : {12, 26, 52}) {
            loans.push_back(SolvedLoan(100000, 6, 30 * perYear, 0, upFront, perYear));
            loans.push_back(SolvedLoan(100000, 6, 60, 80000, upFront, perYear));
        }
    }
    for (LoanState& loan : loans) {
        SCOPED_TRACE(testing::Message()
                     << "PV " << loan.PV << " pmt " << loan.pmt << " n " << loan.n << " FV "
                     << loan.FV << " up front " << int{loan.UpFront} << " per year "
                     << loan.PeriodsPerYear);
        BuildSchedule(loan);
        const AnalysisSchedule analysis = AnalysisSchedule::Build(loan, Inputs(false));
        ASSERT_EQ(analysis.RowCount(), loan.n);
        for (std::int64_t k = 1; k <= loan.n; ++k) {
            const ScheduleRow expected = loan.Schedule.Row(k);
            const AnalysisRow row = analysis.Row(k);
            ASSERT_EQ(row.payment, expected.Payment) << "row " << k;
            ASSERT_EQ(row.interest, expected.Interest) << "row " << k;
            ASSERT_EQ(row.principal, expected.Principal) << "row " << k;
            ASSERT_EQ(row.balance, expected.Balance) << "row " << k;
            ASSERT_EQ(row.extra, 0) << "row " << k;
        }
        const ScheduleRow totals = loan.Schedule.Row(loan.n + 1);
        EXPECT_EQ(analysis.Totals().paid, totals.Payment);
        EXPECT_EQ(analysis.Totals().interest, totals.Interest);
        EXPECT_EQ(analysis.Totals().principal, totals.Principal);
        EXPECT_EQ(analysis.Totals().extra, 0);
    }
}

struct CentsRow {
    double payment;
    double interest;
    double principal;
    double balance;
};

void ExpectRows(const AnalysisSchedule& analysis, const std::vector<CentsRow>& rows) {
    ASSERT_EQ(analysis.RowCount(), static_cast<std::int64_t>(rows.size()));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const AnalysisRow row = analysis.Row(static_cast<std::int64_t>(k) + 1);
        EXPECT_EQ(Cents(row.payment), Cents(rows[k].payment)) << "row " << k + 1;
        EXPECT_EQ(Cents(row.interest), Cents(rows[k].interest)) << "row " << k + 1;
        EXPECT_EQ(Cents(row.principal), Cents(rows[k].principal)) << "row " << k + 1;
        EXPECT_EQ(Cents(row.balance), Cents(rows[k].balance)) << "row " << k + 1;
    }
}

// By hand: interest = balance × 0.01 rounded to cents; the last payment clears to the future
// balance.
TEST(AnalysisSchedule, WholeCentsByHand) {
    const AnalysisSchedule arrears =
        AnalysisSchedule::Build(Loan(1000, 340.02211148146785, 12, 3, 0), Inputs(true));
    ExpectRows(arrears, {{340.02, 10.00, 330.02, 669.98},
                         {340.02, 6.70, 333.32, 336.66},  // 6.6998 rounds up
                         {340.03, 3.37, 336.66, 0.00}});  // 3.3666 rounds up
    EXPECT_EQ(Cents(arrears.Totals().paid), 102007);
    EXPECT_EQ(Cents(arrears.Totals().interest), 2007);

    // Up front: the first period carries no interest. The last payment leaves 495.05, the least
    // balance that runs up to 500 by the period's end (4.95 of interest; 495.04 reaches 499.99):
    // it pays 661.71 + 6.62 − 495.05, and its row ends on 500 with 6.62 + 4.95 of interest.
    const AnalysisSchedule upFront =
        AnalysisSchedule::Build(Loan(1000, 173.27827301062763, 12, 3, 500, true), Inputs(true));
    ExpectRows(upFront, {{173.28, 0.00, 173.28, 826.72},
                         {173.28, 8.27, 165.01, 661.71},
                         {173.28, 11.57, 161.71, 500.00}});
    EXPECT_EQ(Cents(upFront.Totals().paid), 51984);
    EXPECT_EQ(Cents(upFront.Totals().interest), 1984);

    // A payment larger than needed ends the loan once it is repaid: 15.10 + 0.15 in period 3.
    const AnalysisSchedule early =
        AnalysisSchedule::Build(Loan(1000, 500, 12, 12, 0), Inputs(true));
    ExpectRows(early, {{500, 10, 490, 510}, {500, 5.10, 494.90, 15.10}, {15.25, 0.15, 15.10, 0}});
}

AnalysisInputs WithExtras(AnalysisInputs inputs) {
    inputs.extraPayment = 50;
    inputs.extraFromPeriod = 7;
    inputs.oneOffExtras = {{12, 5000}, {40, 1234.56}, {40, 0.44}};
    return inputs;
}

double PeriodRate(const LoanState& loan) {
    return (loan.i / loan.PeriodsPerYear) / 100;
}

// The least balance, in cents, that the period's interest takes to the future balance or beyond:
// what an up-front payment may leave. Searched cent by cent.
std::int64_t LowestUpFrontCents(const LoanState& loan) {
    const double rate = PeriodRate(loan);
    const std::int64_t fv = Cents(loan.FV);
    std::int64_t lowest = fv;
    while (lowest - 1 + std::llround(static_cast<double>(lowest - 1) * rate) >= fv) {
        --lowest;
    }
    return lowest;
}

// Every rule checked row by row in whole cents, and the sums exact.
void ExpectWholeCentsRules(const LoanState& loan, const AnalysisSchedule& analysis) {
    const double rate = PeriodRate(loan);
    std::int64_t before = Cents(loan.PV);
    std::int64_t paid = 0;
    std::int64_t extra = 0;
    std::int64_t interest = 0;
    std::int64_t principal = 0;
    for (std::int64_t k = 1; k <= analysis.RowCount(); ++k) {
        const AnalysisRow row = analysis.Row(k);
        std::int64_t expectedInterest =
            k == 1 && loan.UpFront == 1 ? 0 : std::llround(static_cast<double>(before) * rate);
        if (k == analysis.RowCount() && loan.UpFront == 1) {
            // What the balance left runs up to the future balance by the end of the period.
            expectedInterest += Cents(loan.FV) - LowestUpFrontCents(loan);
        }
        ASSERT_EQ(Cents(row.interest), expectedInterest) << "row " << k;
        ASSERT_EQ(Cents(row.principal), Cents(row.payment) - Cents(row.interest)) << "row " << k;
        ASSERT_EQ(Cents(row.balance), before - Cents(row.principal)) << "row " << k;
        before = Cents(row.balance);
        paid += Cents(row.payment);
        extra += Cents(row.extra);
        interest += Cents(row.interest);
        principal += Cents(row.principal);
    }
    EXPECT_EQ(analysis.Row(analysis.RowCount()).balance, loan.FV);
    const AnalysisTotals& totals = analysis.Totals();
    EXPECT_EQ(Cents(totals.paid), paid);
    EXPECT_EQ(Cents(totals.extra), extra);
    EXPECT_EQ(Cents(totals.interest), interest);
    EXPECT_EQ(Cents(totals.principal), principal);
    EXPECT_EQ(principal, Cents(loan.PV) - Cents(loan.FV));

    std::int64_t yearsPaid = 0;
    std::int64_t yearsInterest = 0;
    std::int64_t yearsPrincipal = 0;
    std::int64_t yearsPayments = 0;
    const YearlySummary years(analysis);
    for (std::int64_t index = 0; index < years.YearCount(); ++index) {
        const YearTotals year = years.Year(index);
        yearsPaid += Cents(year.totals.paid);
        yearsInterest += Cents(year.totals.interest);
        yearsPrincipal += Cents(year.totals.principal);
        yearsPayments += year.totals.payments;
    }
    EXPECT_EQ(yearsPaid, paid);
    EXPECT_EQ(yearsInterest, interest);
    EXPECT_EQ(yearsPrincipal, principal);
    EXPECT_EQ(yearsPayments, analysis.RowCount());
}

TEST(AnalysisSchedule, WholeCentsEndExactlyOnTheFutureBalanceAndAddUpExactly) {
    for (const bool upFront : {false, true}) {
        for (const std::int16_t perYear : {12, 26, 52}) {
            for (const double fv : {0.0, 20000.0}) {
                const LoanState loan = SolvedLoan(100000, 6, 30 * perYear, fv, upFront, perYear);
                for (const bool extras : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "up front " << upFront << " per year " << perYear << " FV "
                                 << fv << " extras " << extras);
                    const AnalysisInputs inputs = extras ? WithExtras(Inputs(true)) : Inputs(true);
                    const AnalysisSchedule analysis = AnalysisSchedule::Build(loan, inputs);
                    if (!extras) {
                        EXPECT_EQ(analysis.RowCount(), loan.n);
                    }
                    ExpectWholeCentsRules(loan, analysis);
                }
            }
        }
    }
}

struct CentsLoan {
    const char* name;
    double pv;
    double fv;
    double rate;
    std::int32_t periods;
    bool upFront;
    std::int16_t perYear;
    bool extras;
    std::int64_t rows;  // how many the loan has; 0: not known beforehand
};

struct CentsOfRow {
    std::int64_t payment;
    std::int64_t interest;
    std::int64_t principal;
    std::int64_t balance;
};

// The loan worked through in integer cents, period by period: interest is the balance before the
// period times the rate, rounded half away from zero (none in the first period up front); a
// payment never leaves less than the lowest balance (the future balance, or up front the least
// that grows to it), and the one that reaches it, or the n-th, is the last, shown ending on the
// future balance with the growth after it counted as interest.
std::vector<CentsOfRow> CentsRecurrence(const LoanState& loan, const AnalysisInputs& inputs) {
    const double rate = PeriodRate(loan);
    const std::int64_t fv = Cents(loan.FV);
    const std::int64_t lowest = loan.UpFront == 1 ? LowestUpFrontCents(loan) : fv;
    std::vector<CentsOfRow> rows;
    std::int64_t before = Cents(loan.PV);
    for (std::int64_t k = 1; k <= loan.n; ++k) {
        std::int64_t extra = k >= inputs.extraFromPeriod ? Cents(inputs.extraPayment) : 0;
        for (const OneOffExtra& oneOff : inputs.oneOffExtras) {
            extra += oneOff.period == k ? Cents(oneOff.amount) : 0;
        }
        const std::int64_t interest =
            k == 1 && loan.UpFront == 1 ? 0 : std::llround(static_cast<double>(before) * rate);
        const std::int64_t owed = before + interest;
        const std::int64_t payment = Cents(loan.pmt) + extra;
        if (k == loan.n || owed - payment <= lowest) {
            const std::int64_t last = owed - lowest;
            rows.push_back({last, last - (before - fv), before - fv, fv});
            break;
        }
        rows.push_back({payment, interest, payment - interest, owed - payment});
        before = owed - payment;
    }
    return rows;
}

TEST(AnalysisSchedule, WholeCentsFollowAnIntegerRecurrenceUpFrontAndInArrears) {
    const std::vector<CentsLoan> loans = {
        {"up front to a future balance", 100000, 60000, 6, 360, true, 12, false, 360},
        {"up front to nearly the whole loan", 100000, 99999, 6, 360, true, 12, false, 360},
        {"in arrears to a future balance", 100000, 60000, 6, 360, false, 12, false, 360},
        {"up front to nothing", 100000, 0, 6, 360, true, 12, false, 360},
        {"weekly up front", 250000, 50000, 7.25, 1560, true, 52, false, 1560},
        {"up front, extras", 100000, 60000, 6, 360, true, 12, true, 0},
        {"in arrears, extras", 100000, 20000, 6, 360, false, 12, true, 0},
        {"up front to nothing, extras", 100000, 0, 6, 360, true, 12, true, 0},
        // Half a cent a period rounds up to a cent: paid off in half the periods.
        {"a tiny loan", 1, 0, 0, 200, false, 12, false, 100},
        {"a tiny loan up front", 1, 0, 0, 200, true, 12, false, 100},
    };
    for (const CentsLoan& entry : loans) {
        SCOPED_TRACE(entry.name);
        const LoanState loan =
            SolvedLoan(entry.pv, entry.rate, entry.periods, entry.fv, entry.upFront, entry.perYear);
        const AnalysisInputs inputs = entry.extras ? WithExtras(Inputs(true)) : Inputs(true);
        const std::vector<CentsOfRow> expected = CentsRecurrence(loan, inputs);
        const AnalysisSchedule analysis = AnalysisSchedule::Build(loan, inputs);
        if (entry.rows != 0) {
            EXPECT_EQ(static_cast<std::int64_t>(expected.size()), entry.rows);
        }
        ASSERT_EQ(analysis.RowCount(), static_cast<std::int64_t>(expected.size()));
        std::int64_t paid = 0;
        std::int64_t interest = 0;
        for (std::int64_t k = 1; k <= analysis.RowCount(); ++k) {
            const AnalysisRow row = analysis.Row(k);
            const CentsOfRow& want = expected[static_cast<std::size_t>(k - 1)];
            ASSERT_EQ(Cents(row.payment), want.payment) << "row " << k;
            ASSERT_EQ(Cents(row.interest), want.interest) << "row " << k;
            ASSERT_EQ(Cents(row.principal), want.principal) << "row " << k;
            ASSERT_EQ(Cents(row.balance), want.balance) << "row " << k;
            paid += want.payment;
            interest += want.interest;
        }
        EXPECT_EQ(Cents(analysis.Totals().paid), paid);
        EXPECT_EQ(Cents(analysis.Totals().interest), interest);
        const PeriodTotals all = analysis.TotalsOf(1, analysis.RowCount());
        EXPECT_EQ(Cents(all.paid), paid);
        EXPECT_EQ(Cents(all.interest), interest);
        EXPECT_EQ(Cents(analysis.BalanceAfter(analysis.RowCount())), Cents(entry.fv));
    }
}

TEST(AnalysisSchedule, ExtrasAreShownInTheirPeriodsAndTheLastOneIsCut) {
    LoanState loan = Loan(1000, 340.02211148146785, 12, 3, 0);
    AnalysisInputs inputs = Inputs(true);
    inputs.oneOffExtras = {{1, 100}, {2, 1000}};
    const AnalysisSchedule analysis = AnalysisSchedule::Build(loan, inputs);
    // 1: 10.00 interest, 440.02 paid, 569.98 left. 2: 5.70 interest; 575.68 clears it.
    ExpectRows(analysis, {{440.02, 10.00, 430.02, 569.98}, {575.68, 5.70, 569.98, 0}});
    EXPECT_EQ(analysis.Row(1).extra, 100);
    EXPECT_EQ(Cents(analysis.Row(2).extra), 23566);  // 575.68 − 340.02
    EXPECT_EQ(Cents(analysis.Totals().extra), 33566);
}

TEST(AnalysisSchedule, AnInterestOnlyLoanRunsItsFullTermAndExtrasCannotTakeItBelow) {
    LoanState loan = SolvedLoan(100000, 6, 120, 100000, false, 12);
    for (const bool wholeCents : {false, true}) {
        AnalysisInputs inputs = Inputs(wholeCents);
        inputs.extraPayment = wholeCents ? 100 : 0;
        const AnalysisSchedule analysis = AnalysisSchedule::Build(loan, inputs);
        ASSERT_EQ(analysis.RowCount(), 120);
        EXPECT_NEAR(analysis.Row(60).balance, 100000, 1e-6);
        EXPECT_NEAR(analysis.Row(120).balance, 100000, 1e-6);
        EXPECT_NEAR(analysis.Totals().interest, 60000, 1e-6);
        EXPECT_EQ(analysis.Totals().extra, 0);
    }
}

TEST(AnalysisSchedule, DatesFollowTheCalendarAndYearsAreCalendarYears) {
    AnalysisInputs inputs = Inputs(true, 2024y / November / 30);
    const AnalysisSchedule monthly =
        AnalysisSchedule::Build(Loan(1000, 340.02211148146785, 12, 3, 0), inputs);
    EXPECT_EQ(DateText(monthly.Row(1).date), "2024-11-30");
    EXPECT_EQ(DateText(monthly.Row(2).date), "2024-12-30");
    EXPECT_EQ(DateText(monthly.Row(3).date), "2025-01-30");
    const YearlySummary years(monthly);
    ASSERT_EQ(years.YearCount(), 2);
    EXPECT_EQ(years.Year(0).year, 2024);
    const PeriodTotals y2024 = years.Year(0).totals;
    EXPECT_EQ(y2024.payments, 2);
    EXPECT_EQ(Cents(y2024.paid), 68004);
    EXPECT_EQ(Cents(y2024.interest), 1670);
    EXPECT_EQ(Cents(y2024.principal), 66334);
    EXPECT_EQ(Cents(y2024.balance), 33666);
    EXPECT_EQ(years.Year(1).year, 2025);
    const PeriodTotals y2025 = years.Year(1).totals;
    EXPECT_EQ(y2025.payments, 1);
    EXPECT_EQ(Cents(y2025.paid), 34003);
    EXPECT_EQ(Cents(y2025.balance), 0);

    inputs.firstPaymentDate = 2024y / December / 25;
    const AnalysisSchedule weekly =
        AnalysisSchedule::Build(SolvedLoan(1000, 5, 3, 0, false, 52), inputs);
    EXPECT_EQ(DateText(weekly.Row(2).date), "2025-01-01");
    const YearlySummary weeks(weekly);
    ASSERT_EQ(weeks.YearCount(), 2);
    EXPECT_EQ(weeks.Year(0).totals.payments, 1);
    EXPECT_EQ(weeks.Year(1).totals.payments, 2);
    EXPECT_THROW(weeks.Year(2), LoanError);
}

TEST(AnalysisSchedule, YearlySummaryOfAThirtyYearLoan) {
    for (const bool wholeCents : {false, true}) {
        const LoanState loan = SolvedLoan(100000, 6, 360, 0, false, 12);
        AnalysisInputs inputs = WithExtras(Inputs(wholeCents, 2025y / June / 15));
        inputs.oneOffExtras.clear();
        inputs.extraPayment = 0;
        const AnalysisSchedule analysis = AnalysisSchedule::Build(loan, inputs);
        const YearlySummary years(analysis);
        ASSERT_EQ(years.YearCount(), 31);  // June 2025 to May 2055
        EXPECT_EQ(years.Year(0).year, 2025);
        EXPECT_EQ(years.Year(0).totals.payments, 7);
        EXPECT_EQ(years.Year(1).totals.payments, 12);
        EXPECT_EQ(years.Year(30).year, 2055);
        EXPECT_EQ(years.Year(30).totals.payments, 5);
        double paid = 0;
        double interest = 0;
        std::int64_t lastPeriod = 0;
        for (std::int64_t index = 0; index < years.YearCount(); ++index) {
            const YearTotals year = years.Year(index);
            SCOPED_TRACE(year.year);
            // Added up row by row, the plain way.
            double rowsPaid = 0;
            double rowsInterest = 0;
            for (std::int64_t k = lastPeriod + 1; k <= lastPeriod + year.totals.payments; ++k) {
                EXPECT_EQ(YearOf(analysis.Row(k).date), year.year);
                rowsPaid += analysis.Row(k).payment;
                rowsInterest += analysis.Row(k).interest;
            }
            lastPeriod += year.totals.payments;
            EXPECT_NEAR(year.totals.paid, rowsPaid, 1e-9);
            EXPECT_NEAR(year.totals.interest, rowsInterest, 1e-9);
            EXPECT_EQ(year.totals.balance, analysis.Row(lastPeriod).balance);
            EXPECT_NEAR(year.totals.principal, year.totals.paid - year.totals.interest, 1e-9);
            paid += year.totals.paid;
            interest += year.totals.interest;
        }
        EXPECT_NEAR(paid, analysis.Totals().paid, 1e-6);
        EXPECT_NEAR(interest, analysis.Totals().interest, 1e-6);
    }
}

// The payment from a rate change is Calcpmt of what remains: the balance before the period (up
// front, with the interest that period carries), the new rate, the periods left.
TEST(AnalysisSchedule, ARateChangeRecomputesThePaymentAsCalcpmtOfTheRemainingLoan) {
    for (const bool wholeCents : {false, true}) {
        for (const bool upFront : {false, true}) {
            for (const bool extras : {false, true}) {
                SCOPED_TRACE(testing::Message() << "whole cents " << wholeCents << " up front "
                                                << upFront << " extras " << extras);
                const LoanState loan = SolvedLoan(100000, 6, 360, 10000, upFront, 12);
                AnalysisInputs inputs = Inputs(wholeCents);
                if (extras) {
                    inputs = WithExtras(inputs);
                }
                inputs.rateChanges = {{121, 7.25}, {61, 4.5}};
                const AnalysisSchedule analysis = AnalysisSchedule::Build(loan, inputs);
                const auto& spans = analysis.RateSpans();
                ASSERT_EQ(spans.size(), 3u);
                EXPECT_EQ(spans[0].firstPeriod, 1);
                EXPECT_EQ(spans[0].annualRate, 6);
                for (std::size_t s = 1; s < spans.size(); ++s) {
                    const std::int64_t k = spans[s].firstPeriod;
                    const AnalysisRow row = analysis.Row(k);
                    LoanState remaining =
                        Loan(analysis.BalanceAfter(k - 1) + (upFront ? row.interest : 0), 0,
                             spans[s].annualRate, static_cast<std::int32_t>(360 - k + 1), 10000,
                             upFront);
                    const double expected = Calcpmt(remaining);
                    if (wholeCents) {
                        EXPECT_EQ(Cents(spans[s].payment), std::llround(expected * 100));
                    } else {
                        EXPECT_EQ(spans[s].payment, expected);
                    }
                    EXPECT_EQ(row.payment - row.extra, spans[s].payment);
                    EXPECT_EQ(row.interest,
                              wholeCents ? std::llround(static_cast<double>(
                                                            Cents(analysis.BalanceAfter(k - 1))) *
                                                        (spans[s].annualRate / 12 / 100)) /
                                               100.0
                                         : analysis.BalanceAfter(k - 1) *
                                               (spans[s].annualRate / 12 / 100));
                }
                const AnalysisRow last = analysis.Row(analysis.RowCount());
                EXPECT_NEAR(last.balance, 10000, wholeCents ? 0 : 1e-6);
                if (!extras) {
                    EXPECT_EQ(analysis.RowCount(), 360);
                }
            }
        }
    }
}

TEST(AnalysisSchedule, ARateChangeToTheSameRateOrInTheFirstPeriodChangesNothingElse) {
    const LoanState loan = SolvedLoan(100000, 6, 360, 0, false, 12);
    AnalysisInputs inputs = Inputs(false);
    inputs.rateChanges = {{100, 6}};
    const AnalysisSchedule same = AnalysisSchedule::Build(loan, inputs);
    EXPECT_NEAR(same.RateSpans()[1].payment, loan.pmt, 1e-9);

    inputs.rateChanges = {{1, 4.5}};
    const AnalysisSchedule fromTheStart = AnalysisSchedule::Build(loan, inputs);
    ASSERT_EQ(fromTheStart.RateSpans().size(), 1u);
    const LoanState atNewRate = SolvedLoan(100000, 4.5, 360, 0, false, 12);
    EXPECT_EQ(fromTheStart.RateSpans()[0].payment, atNewRate.pmt);
    EXPECT_EQ(fromTheStart.Row(1).interest, 375);
}

struct Refusal {
    const char* name;
    LoanState loan;
    AnalysisInputs inputs;
    const char* message;  // a part of it
};

TEST(AnalysisSchedule, RefusesWhatCannotBeAmortizedInPlainWords) {
    const LoanState mortgage = SolvedLoan(100000, 6, 360, 0, false, 12);
    const AnalysisInputs cents = Inputs(true);
    const auto with = [&](auto change) {
        AnalysisInputs inputs = cents;
        change(inputs);
        return inputs;
    };
    const Refusal refusals[] = {
        {"no periods", Loan(1000, 100, 6, 0, 0), cents, "The loan has no periods to pay"},
        {"negative periods", Loan(1000, 100, 6, -5, 0), cents, "The loan has no periods to pay"},
        {"beyond capacity", Loan(1e6, 100, 0.001, 10'000'001, 0), cents,
         "more than 10,000,000 periods"},
        {"payment below interest", Loan(100000, 400, 6, 360, 0), cents,
         "The payment does not cover the interest: in period 1 it is 400.00 against 500.00 of "
         "interest, so the balance never falls."},
        {"payment below interest without cents", Loan(100000, 499.99, 6, 360, 0), Inputs(false),
         "does not cover the interest"},
        {"nothing to repay", Loan(1000, 10, 6, 12, 2000), cents, "nothing to repay"},
        {"rate change before the loan", mortgage, with([](auto& in) {
             in.rateChanges = {{0, 5}};
         }),
         "The rate change at period 0 lies outside the loan's periods 1 to 360."},
        {"rate change after the loan", mortgage, with([](auto& in) {
             in.rateChanges = {{361, 5}};
         }),
         "period 361 lies outside"},
        {"two rate changes at once", mortgage, with([](auto& in) {
             in.rateChanges = {{12, 5}, {12, 6}};
         }),
         "two rate changes at period 12"},
        {"a rate that is no number", mortgage, with([](auto& in) {
             in.rateChanges = {{12, std::nan("")}};
         }),
         "The new rate at period 12 is not a number."},
        {"one-off after the loan", mortgage, with([](auto& in) {
             in.oneOffExtras = {{400, 5}};
         }),
         "The one-off payment at period 400 lies outside"},
        {"negative one-off", mortgage, with([](auto& in) {
             in.oneOffExtras = {{4, -5}};
         }),
         "cannot be negative"},
        {"negative extra", mortgage, with([](auto& in) { in.extraPayment = -1; }),
         "The extra payment cannot be negative."},
        {"extra from period 0", mortgage, with([](auto& in) {
             in.extraPayment = 10;
             in.extraFromPeriod = 0;
         }),
         "The first period of the extra payment, 0, lies outside"},
        {"too large for cents", Loan(1e14, 1e12, 6, 360, 0), cents,
         "The present balance is too large to count in whole cents: the most is "
         "11,258,999,068,426.23."},
        {"interest too large for cents", Loan(1e13, 1e11, 12, 10'000'000, 0), cents,
         "The interest or the extra payments of this loan are too large"},
        {"one period's interest too large for cents", Loan(1e13, 1e13, 1500, 2, 0), cents,
         "The interest or the extra payments of this loan are too large"},
        {"payment no number", Loan(1000, std::nan(""), 6, 12, 0), cents,
         "The payment is not a number."},
        {"overflow", Loan(1e308, 9e307, 50, 3, 0), Inputs(false), "beyond the range of numbers"},
        {"a date that does not exist", mortgage, Inputs(true, 2025y / February / 29),
         "The first payment date is not a date of the calendar."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        ExpectFailsWith<LoanError>([&] { AnalysisSchedule::Build(refusal.loan, refusal.inputs); },
                                   testing::HasSubstr(refusal.message));
    }
}

TEST(AnalysisSchedule, ReadingARowItDoesNotHoldFails) {
    const AnalysisSchedule analysis =
        AnalysisSchedule::Build(Loan(1000, 340.02211148146785, 12, 3, 0), Inputs(true));
    EXPECT_THROW(analysis.Row(0), LoanError);
    EXPECT_THROW(analysis.Row(4), LoanError);
    EXPECT_THROW(analysis.BalanceAfter(-1), LoanError);
    EXPECT_EQ(analysis.BalanceAfter(0), 1000);
}

TEST(AnalysisSchedule, AWorkerCanFollowItsProgressAndStopIt) {
    const LoanState loan = SolvedLoan(100000, 1, 500'000, 0, false, 52);
    std::vector<double> reports;
    const AnalysisSchedule analysis = AnalysisSchedule::Build(
        loan, Inputs(true),
        {.stop = {}, .progress = [&](double done) { reports.push_back(done); }});
    ASSERT_GE(reports.size(), 7u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_GT(reports.front(), 0);
    EXPECT_EQ(reports.back(), 1);

    std::stop_source stop;
    int calls = 0;
    const WorkControl control{.stop = stop.get_token(), .progress = [&](double) {
                                  if (++calls == 3) {
                                      stop.request_stop();
                                  }
                              }};
    EXPECT_THROW(AnalysisSchedule::Build(loan, Inputs(true), control), WorkStopped);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace tavrino

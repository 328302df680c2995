#include "solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

#include "loan_error.h"
#include "loan_fixture.h"
#include "loan_quantity.h"
#include "number_text.h"
#include "payment_terms.h"

namespace tavrino {
namespace {

auto Quantities(const LoanState& s) {
    return std::tuple(s.PV, s.pmt, s.i, s.n, s.FV);
}

struct SolveCase {
    const char* name;
    LoanState loan;
    std::function<double(LoanState&)> solve;
    double LoanState::*stored;
    int decimals;
    double exact;      // by exact rational arithmetic on the same doubles
    double tolerance;  // rounding level for the size of the equation's terms
    const char* shown;
};

double SolveN(LoanState& s) {
    return Calcn(s);
}

// The figures are the exact answers for the doubles the state holds. A power-based evaluation,
// as spreadsheets do it, gives 599.5505251527569, 596.5676867191612, 339.6106721715168,
// 786.6560305885652, 0.527523844037205, 5.999991831743048 and 99999.91240892385: the same to the
// decimals the fields show.
TEST(Solve, StoresTheExactAnswerAtFullPrecision) {
    const SolveCase cases[] = {
        {"payment", Loan(100000, 0, 6, 360, 0), Calcpmt, &LoanState::pmt, 2, 599.55052515275240262,
         1e-12, "599.55"},
        {"payment up front", Loan(100000, 0, 6, 360, 0, true), Calcpmt, &LoanState::pmt, 2,
         596.56768671915661946, 1e-12, "596.57"},
        {"payment weekly", Loan(100000, 0, 6, 360, 0, false, 52), Calcpmt, &LoanState::pmt, 2,
         339.61067217149473219, 1e-12, "339.61"},
        {"payment at zero rate", Loan(12000, 0, 0, 12, 0), Calcpmt, &LoanState::pmt, 2, 1000, 0,
         "1000"},
        {"payment with a future balance", Loan(100000, 0, 6, 60, 80000), Calcpmt, &LoanState::pmt,
         2, 786.65603058855837716, 1e-12, "786.66"},
        {"future balance", Loan(100000, 599.55, 6, 360, 0), CalcFV, &LoanState::FV, 2,
         0.52752383941952187, 1e-9, "0.53"},
        {"present balance", Loan(0, 599.55, 6, 360, 0), CalcPV, &LoanState::PV, 2,
         99999.912408924616604, 1e-9, "99999.91"},
        {"annual rate", Loan(100000, 599.55, 0, 360, 0), Calci, &LoanState::i, 3,
         5.9999918317430597399, 1e-12, "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoanState state = c.loan;
        const double result = c.solve(state);
        EXPECT_NEAR(result, c.exact, c.tolerance);
        EXPECT_EQ(state.*c.stored, result);
        EXPECT_EQ(RoundedText(result, c.decimals), c.shown);
    }
}

// Solve by quantity runs that quantity's solve: each loan below has its answer only for the
// quantity named (the exact figures above; 251.178... periods round to 251), and the other four
// stay as they were.
TEST(Solve, ByQuantitySolvesThatQuantity) {
    const struct {
        Quantity quantity;
        LoanState loan;
        double exact;
        double tolerance;
    } cases[] = {
        {Quantity::PV, Loan(0, 599.55, 6, 360, 0), 99999.912408924616604, 1e-9},
        {Quantity::Payment, Loan(100000, 0, 6, 360, 0), 599.55052515275240262, 1e-12},
        {Quantity::Rate, Loan(100000, 599.55, 0, 360, 0), 5.9999918317430597399, 1e-12},
        {Quantity::Periods, Loan(100000, 700, 6, 0, 0), 251, 0},
        {Quantity::FV, Loan(100000, 599.55, 6, 360, 0), 0.52752383941952187, 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(WordOf(kQuantityKeywords, c.quantity));
        LoanState state = c.loan;
        const double result = Solve(state, c.quantity);
        EXPECT_NEAR(result, c.exact, c.tolerance);
        for (const Quantity quantity : kQuantities) {
            EXPECT_EQ(QuantityOf(state, quantity),
                      quantity == c.quantity ? result : QuantityOf(c.loan, quantity));
        }
    }
}

TEST(Solve, PeriodsRoundToTheNearestWholeNumber) {
    LoanState state = Loan(100000, 700, 6, 0, 0);  // 251.178…
    EXPECT_EQ(Calcn(state), 251);
    EXPECT_EQ(state.n, 251);

    state = Loan(1200, 100, 0, 0, 0);
    EXPECT_EQ(Calcn(state), 12);

    state = Loan(100000, 596.5676867191566, 6, 7, 0, true);
    EXPECT_EQ(Calcn(state), 360);
}

TEST(Solve, OnlyTheSolvedQuantityChanges) {
    LoanState state = Loan(100000, 0, 6, 360, 0, true, 26);
    const LoanState before = state;
    Calcpmt(state);
    EXPECT_EQ(std::tuple(state.PV, state.i, state.n, state.FV),
              std::tuple(before.PV, before.i, before.n, before.FV));
    EXPECT_EQ(state.UpFront, 1);
    EXPECT_EQ(state.PeriodsPerYear, 26);
    EXPECT_TRUE(state.Schedule.Empty());
}

TEST(Solve, ANegativeNumberOfPeriodsStillSolvesThePresentBalance) {
    LoanState state = Loan(0, 599.55, 6, -12, 0);
    // With n = −12 the closed form gives −(599.55 / 0.005) × (1.005^12 − 1).
    const double expected = -(599.55 / 0.005) * (std::pow(1.005L, 12) - 1);
    EXPECT_NEAR(CalcPV(state), expected, 1e-9);
    EXPECT_EQ(state.PV, CalcPV(state));
}

struct FailureCase {
    const char* name;
    LoanState loan;
    std::function<double(LoanState&)> solve;
};

TEST(Solve, AFailedSolveChangesNothing) {
    const FailureCase cases[] = {
        {"payments that only cover the interest", Loan(100000, 500, 6, 77, 0), SolveN},
        {"payments below the interest", Loan(100000, 400, 6, 77, 0), SolveN},
        {"no payment at zero rate", Loan(100000, 0, 0, 77, 0), SolveN},
        {"periods beyond 32 bits", Loan(1e10, 1, 0, 77, 0), SolveN},
        {"payment over no periods", Loan(100000, 3, 6, 0, 0), Calcpmt},
        {"payment over no periods at zero rate", Loan(100000, 3, 0, 0, 0), Calcpmt},
        {"a future balance beyond any double", Loan(1e300, 0, 1200, 2000, 4), CalcFV},
        {"no rate at all", Loan(100, 0, 4, 12, -100), Calci},
        {"a rate beyond any double", Loan(1, 0, 4, 1, 1e307), Calci},
        // Equal amounts a paid up front: a·(1 + r)^n − a·(1 + r)·((1 + r)^n − 1) / r − a is
        // −((1 + r)^n − 1) / r, and −n·a at r = 0: never zero, only tending to it as r grows.
        {"equal amounts up front", Loan(1000, 1000, 0, 12, 1000, true), Calci},
        {"equal subnormal amounts up front", Loan(4.9e-324, 4.9e-324, 0, 12, 4.9e-324, true),
         Calci},
        {"a present balance beyond any double", Loan(1, 0, -600, 2000, 1), CalcPV},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoanState state = c.loan;
        const auto before = Quantities(state);
        EXPECT_THROW(c.solve(state), LoanError);
        EXPECT_EQ(Quantities(state), before);
    }
}

// With equal present balance, payment and future balance a,
//     a·(1 + r)^n − a·((1 + r)^n − 1) / r − a = ((1 + r)^n − 1)·(1 − 1/r) = 0
// holds only at r = 1: 100 % a period, 1200 % a year, whatever the size of a, subnormal included.
TEST(Solve, EqualAmountsEarnAHundredPercentAPeriodAtAnyScale) {
    for (const double amount : {std::numeric_limits<double>::denorm_min(), 1e-320, 1e-310,
                                std::numeric_limits<double>::min(), 1e-300, 1.0, 1e300}) {
        for (const std::int32_t n : {1, 2, 12, 360}) {
            LoanState state = Loan(amount, amount, 0, n, amount);
            EXPECT_NEAR(Calci(state), 1200, 1e-9) << amount << " over " << n << " periods";
        }
    }
}

TEST(Solve, RateIsStoredPerYearInPercent) {
    LoanState weekly = Loan(100000, 339.61067217149473, 0, 360, 0, false, 52);
    EXPECT_NEAR(Calci(weekly), 6, 1e-10);
    LoanState upFront = Loan(100000, 596.56768671915662, 0, 360, 0, true);
    EXPECT_NEAR(Calci(upFront), 6, 1e-10);
}

}  // namespace
}  // namespace tavrino

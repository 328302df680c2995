#include "loan_totals.h"

#include <gtest/gtest.h>

#include "loan_error.h"

namespace tavrino {
namespace {

LoanState Loan(double PV, double pmt, std::int32_t n, double FV) {
    LoanState state;
    state.PV = PV;
    state.pmt = pmt;
    state.n = n;
    state.FV = FV;
    return state;
}

TEST(LoanTotalsTest, StartStateTotalsAreZero) {
    const LoanState state;
    EXPECT_EQ(TotalPayments(state), 0.0);
    EXPECT_EQ(TotalInterest(state), 0.0);
}

// The payment solved for 100,000 at 6 % over 360 months, kept unrounded: the totals follow it,
// not the 599.55 the window shows (which would give 215,838.00).
TEST(LoanTotalsTest, TotalsUseTheUnroundedPayment) {
    const LoanState state = Loan(100000, 599.5505251527569, 360, 0);
    EXPECT_NEAR(TotalPayments(state), 215838.18905499, 1e-6);
    EXPECT_NEAR(TotalInterest(state), 115838.18905499, 1e-6);
}

TEST(LoanTotalsTest, InterestIsNegativeWhenPaymentsFallShortOfTheBalance) {
    const LoanState state = Loan(1000, 10, 12, 0);
    EXPECT_EQ(TotalPayments(state), 120.0);
    EXPECT_EQ(TotalInterest(state), -880.0);
}

TEST(LoanTotalsTest, InterestAddsTheFutureBalanceLast) {
    // (1e16 − 1e16) + 1 is 1; 1e16 − (1e16 − 1) would lose the 1 to rounding.
    EXPECT_EQ(TotalInterest(Loan(1e16, 1e16, 1, 1)), 1.0);
}

TEST(LoanTotalsTest, TotalsBeyondTheRangeOfADoubleFail) {
    const LoanState payments = Loan(0, 1e308, 10, 0);
    EXPECT_THROW(TotalPayments(payments), LoanError);
    EXPECT_THROW(TotalInterest(payments), LoanError);

    const LoanState interest = Loan(-1.7e308, 1.7e308, 1, 0);
    EXPECT_NO_THROW(TotalPayments(interest));
    EXPECT_THROW(TotalInterest(interest), LoanError);
}

}  // namespace
}  // namespace tavrino

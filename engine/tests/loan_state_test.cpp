#include "loan_state.h"

#include <gtest/gtest.h>

#include <limits>

#include "loan_error.h"
#include "loan_quantity.h"
#include "payment_terms.h"
#include "schedule_procedures.h"

namespace tavrino {
namespace {

void ExpectStartValues(const LoanState& state) {
    EXPECT_EQ(state.PV, 0);
    EXPECT_EQ(state.pmt, 0);
    EXPECT_EQ(state.i, 0);
    EXPECT_EQ(state.n, 0);
    EXPECT_EQ(state.FV, 0);
    EXPECT_EQ(state.UpFront, 0);
    EXPECT_EQ(state.TimingName.View(), "In Arears");
    EXPECT_EQ(state.PeriodsPerYear, 12);
    EXPECT_EQ(state.PeriodName.View(), "months    ");
}

TEST(LoanState, StartsAtItsStartValuesWithNoSchedule) {
    const LoanState state;
    ExpectStartValues(state);
    EXPECT_TRUE(state.Schedule.Empty());
}

TEST(LoanState, ResetRestoresStartValuesAndLeavesTheSchedule) {
    LoanState state;
    state.PV = 1000;
    state.i = 12;
    state.n = 3;
    BuildSchedule(state);
    state.pmt = 5;
    state.FV = 7;
    SetUpFront(state, true);
    SetPeriodsPerYear(state, 52);

    ResetLoanState(state);

    ExpectStartValues(state);
    EXPECT_EQ(state.Schedule.RowCount(), 4);
}

TEST(LoanState, TermsAreCopiedWithoutTheSchedule) {
    LoanState state;
    state.PV = 1000;
    state.pmt = 340;
    state.i = 12;
    state.n = 3;
    state.FV = 7;
    SetUpFront(state, true);
    SetPeriodsPerYear(state, 26);
    BuildSchedule(state);

    const LoanState terms = LoanTermsOf(state);

    EXPECT_TRUE(terms.Schedule.Empty());
    EXPECT_EQ(terms.PV, 1000);
    EXPECT_EQ(terms.pmt, 340);
    EXPECT_EQ(terms.i, 12);
    EXPECT_EQ(terms.n, 3);
    EXPECT_EQ(terms.FV, 7);
    EXPECT_EQ(terms.UpFront, 1);
    EXPECT_EQ(terms.TimingName, state.TimingName);
    EXPECT_EQ(terms.PeriodsPerYear, 26);
    EXPECT_EQ(terms.PeriodName, state.PeriodName);
}

TEST(LoanState, RatePerPeriodDividesTheAnnualPercentByTheFrequency) {
    LoanState state;
    state.i = 6;
    const struct {
        std::int16_t perYear;
        double rate;
    } cases[] = {{12, 0.005}, {26, 0.002307692307692308}, {52, 0.001153846153846154}};
    for (const auto& c : cases) {
        state.PeriodsPerYear = c.perYear;
        EXPECT_DOUBLE_EQ(RatePerPeriod(state), c.rate) << c.perYear;
    }
}

// Each quantity reads and writes its own member, and no other.
TEST(LoanQuantity, EachQuantityIsItsOwnMember) {
    const struct {
        Quantity quantity;
        double LoanState::*member;  // none for the number of periods
    } cases[] = {{Quantity::PV, &LoanState::PV},
                 {Quantity::Payment, &LoanState::pmt},
                 {Quantity::Rate, &LoanState::i},
                 {Quantity::Periods, nullptr},
                 {Quantity::FV, &LoanState::FV}};
    for (const auto& c : cases) {
        SCOPED_TRACE(WordOf(kQuantityKeywords, c.quantity));
        LoanState state;
        state.PV = 1;
        state.pmt = 2;
        state.i = 3;
        state.n = 4;
        state.FV = 5;
        SetQuantityOf(state, c.quantity, 42);
        EXPECT_EQ(QuantityOf(state, c.quantity), 42);
        EXPECT_EQ(c.member ? state.*c.member : state.n, 42);
        // The other four keep their values: 1 to 5 in the order of the quantities.
        for (const auto& other : cases) {
            if (other.quantity != c.quantity) {
                EXPECT_EQ(QuantityOf(state, other.quantity), 1 + static_cast<int>(&other - cases));
            }
        }
    }
}

TEST(LoanQuantity, PeriodsTakeOnlyWholeNumbersOfThirtyTwoBits) {
    LoanState state;
    for (const double n : {-2147483648.0, 2147483647.0, -12.0, 0.0}) {
        SetQuantityOf(state, Quantity::Periods, n);
        EXPECT_EQ(state.n, n);
    }
    for (const double n :
         {2147483648.0, -2147483649.0, 360.5, -0.25, std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_THROW(SetQuantityOf(state, Quantity::Periods, n), LoanError) << n;
        EXPECT_EQ(state.n, 0);
    }
}

TEST(FixedText, FillsWithBlanksOrCutsToItsWidth) {
    EXPECT_EQ(FixedText<10>("weeks").View(), "weeks     ");
    EXPECT_EQ(FixedText<10>("fortnights").View(), "fortnights");
    EXPECT_EQ(FixedText<9>("Up Front").View(), "Up Front ");
    EXPECT_EQ(FixedText<9>("In Arrears, always").View(), "In Arrear");
    EXPECT_EQ(FixedText<4>("").View(), "    ");
}

TEST(PaymentTerms, TimingAndFrequencyCarryTheirNames) {
    LoanState state;
    SetUpFront(state, true);
    EXPECT_EQ(state.UpFront, 1);
    EXPECT_EQ(state.TimingName.Str(), "Up Front ");
    SetUpFront(state, false);
    EXPECT_EQ(state.UpFront, 0);
    EXPECT_EQ(state.TimingName.Str(), "In Arears");

    const struct {
        std::int16_t perYear;
        const char* name;
    } frequencies[] = {{52, "weeks     "}, {26, "fortnights"}, {12, "months    "}};
    for (const auto& f : frequencies) {
        SetPeriodsPerYear(state, f.perYear);
        EXPECT_EQ(state.PeriodsPerYear, f.perYear);
        EXPECT_EQ(state.PeriodName.Str(), f.name);
    }
    EXPECT_THROW(SetPeriodsPerYear(state, 0), LoanError);
    EXPECT_EQ(state.PeriodsPerYear, 12);
}

TEST(PaymentTerms, RescaleKeepsTheLengthInYearsRoundingDown) {
    const struct {
        std::int32_t n;
        std::int16_t from;
        std::int16_t to;
        std::int32_t rescaled;
    } cases[] = {
        {360, 12, 52, 1560},
        {1560, 52, 26, 780},
        {780, 26, 12, 360},  // and back again
        {100, 12, 52, 433},
        {433, 52, 12, 99},  // 433.33, then 99.92
        {100, 12, 26, 216},
        {216, 26, 12, 99},  // 216.67, then 99.69
        {-5, 12, 52, -22},  // -21.67 rounds down
        {0, 12, 52, 0},
        {0, 26, 12, 0},
        {360, 12, 12, 360},
        // The product no longer fits 32 bits, the result does.
        {41297763, 12, 52, 178956973},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RescalePeriods(c.n, c.to, c.from), c.rescaled) << c.n << " " << c.from;
    }
}

TEST(PaymentTerms, RescaleBeyondThirtyTwoBitsFails) {
    EXPECT_THROW(RescalePeriods(std::numeric_limits<std::int32_t>::max(), 52, 12), LoanError);
    EXPECT_THROW(RescalePeriods(std::numeric_limits<std::int32_t>::min(), 26, 12), LoanError);
}

}  // namespace
}  // namespace tavrino

#include "break_even.h"

#include <gtest/gtest.h>

#include <optional>

#include "loan_fixture.h"

namespace tavrino {
namespace {

AnalysisSchedule ScheduleOf(const LoanState& loan) {
    AnalysisInputs inputs;
    inputs.firstPaymentDate = std::chrono::year{2024} / 3 / 1;
    inputs.wholeCents = true;
    return AnalysisSchedule::Build(loan, inputs);
}

// Two offers for 10,000 over a year: 12 % with nothing at signing (888.49 a month), against 6 %
// (860.66) with costs at signing. Their costs if repaid after each period, from a separate
// simulation of the schedules in whole cents: the first offer's run 10,100.00, 10,192.12, …,
// 10,661.86; the second's is 10,050.00 + its costs at signing after the first payment and falls
// below the first's after the ninth (10,602.36 against 10,609.42) once 300 are paid at signing.
TEST(BreakEvenPeriod, IsTheFirstPeriodFromWhichTheCostStaysAtOrBelow) {
    const AnalysisSchedule first = ScheduleOf(Loan(10000, 888.49, 12, 12, 0));
    const AnalysisSchedule cheaper = ScheduleOf(Loan(10000, 860.66, 6, 12, 0));
    const struct {
        const char* name;
        double paidAtSigning;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {"from the start", 0, 1},
        {"after some periods", 300, 9},
        // 10,727.96 at the end against 10,661.86.
        {"never", 400, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(BreakEvenPeriod(cheaper, test.paidAtSigning, first, 0), test.expected);
    }
}

TEST(BreakEvenPeriod, LooksToTheEndOfTheLongerLoan) {
    // 6 % over two years (443.21 a month) with 100 at signing costs less than the first offer
    // from the third month to the sixteenth (10,658.47 against 10,661.86), and more after the
    // first offer is repaid (10,675.81 in the seventeenth month).
    const AnalysisSchedule first = ScheduleOf(Loan(10000, 888.49, 12, 12, 0));
    const AnalysisSchedule longer = ScheduleOf(Loan(10000, 443.21, 6, 24, 0));
    EXPECT_EQ(BreakEvenPeriod(longer, 100, first, 0), std::nullopt);
}

TEST(RepaymentCost, IsPaidAtSigningAndSinceAndStillOwed) {
    const AnalysisSchedule schedule = ScheduleOf(Loan(10000, 860.66, 6, 12, 0));
    RepaymentCost cost(schedule, 300);
    EXPECT_DOUBLE_EQ(cost.After(0), 10300);
    EXPECT_DOUBLE_EQ(cost.After(1), 10350);
    EXPECT_DOUBLE_EQ(cost.After(12), 10627.96);
    EXPECT_DOUBLE_EQ(cost.After(20), 10627.96);
}

}  // namespace
}  // namespace tavrino

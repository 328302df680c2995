#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <vector>

#include "loan_error.h"
#include "loan_fixture.h"
#include "payment_terms.h"
#include "schedule_procedures.h"
#include "solve.h"

namespace tavrino {
namespace {

// The schedule as a plain loop over whole rows computes it, step by step in the stated order.
std::vector<ScheduleRow> StraightforwardSchedule(const LoanState& s) {
    const auto rate = [&] { return (s.i / static_cast<double>(s.PeriodsPerYear)) / 100; };
    std::vector<ScheduleRow> rows(static_cast<std::size_t>(s.n) + 2);  // rows[0] unused
    double paymentSum = 0;
    double interestSum = 0;
    for (int k = 1; k <= s.n; ++k) {
        ScheduleRow& row = rows[k];
        row.Period = k;
        row.Payment = s.pmt;
        if (s.UpFront == 0) {
            const double before = k == 1 ? s.PV : rows[k - 1].Balance;
            row.Interest = before * rate();
            row.Principal = row.Payment - row.Interest;
            row.Balance = before - row.Principal;
        } else if (k == 1) {
            row.Interest = 0;
            row.Principal = row.Payment - row.Interest;
            row.Balance = s.PV - s.pmt;
        } else {
            row.Interest = rows[k - 1].Balance * rate();
            row.Principal = row.Payment - row.Interest;
            row.Balance = rows[k - 1].Balance - row.Principal;
        }
        paymentSum = paymentSum + row.Payment;
        interestSum = interestSum + row.Interest;
    }
    if (s.UpFront == 1 && s.n >= 1) {
        ScheduleRow& last = rows[s.n];
        paymentSum = paymentSum - last.Payment;
        interestSum = interestSum - last.Interest;
        last.Balance = s.FV;
        last.Principal = (s.n == 1 ? s.PV : rows[s.n - 1].Balance) - s.FV;
        last.Interest = last.Payment - last.Principal;
        paymentSum = paymentSum + last.Payment;
        interestSum = interestSum + last.Interest;
    }
    ScheduleRow& totals = rows[s.n + 1];
    totals.Interest = interestSum;
    totals.Payment = paymentSum;
    totals.Principal = paymentSum - interestSum;
    return rows;
}

void ExpectSameAsStraightforward(LoanState state) {
    BuildSchedule(state);
    const auto expected = StraightforwardSchedule(state);
    ASSERT_EQ(state.Schedule.RowCount(), state.n + 1);
    for (std::int64_t k = 1; k <= state.n + 1; ++k) {
        ASSERT_EQ(state.Schedule.Row(k), expected[k]) << "row " << k;
    }
}

TEST(Schedule, AgreesBitForBitWithTheStepByStepComputation) {
    ExpectSameAsStraightforward(Loan(100000, 599.5505251527524, 6, 360, 0));
    ExpectSameAsStraightforward(Loan(100000, 596.5676867191566, 6, 360, 0, true));
    ExpectSameAsStraightforward(Loan(1000, 173.27827301062763, 12, 3, 500, true));
    ExpectSameAsStraightforward(Loan(1000, 504.9504950495046, 12, 1, 500, true));
    ExpectSameAsStraightforward(Loan(1000, 340.02211148146785, 12, 1, 0));
    ExpectSameAsStraightforward(Loan(0, 0, 0, 0, 0, true));

    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int trial = 0; trial < 200; ++trial) {
        ExpectSameAsStraightforward(
            Loan(1e6 * unit(random) - 1e5, 5000 * unit(random), 30 * unit(random) - 5,
                 static_cast<std::int32_t>(600 * unit(random)), 1e5 * unit(random), trial % 2 == 1,
                 static_cast<std::int16_t>(trial % 3 == 0 ? 52 : 12)));
    }
}

TEST(Schedule, ALongScheduleBuiltInTheMemoryOfAnEarlierOneIsAllItsOwn) {
    LoanState earlier = Loan(5e6, 0, 0.01, 3'000'000, 0);
    Calcpmt(earlier);
    BuildSchedule(earlier);
    EraseSchedule(earlier);
    ExpectSameAsStraightforward(Loan(2e5, 0.5, 0.002, 2'500'000, 1000, true, 52));
}

struct Cents {
    double payment;
    double interest;
    double principal;
    double balance;
};

void ExpectCents(const ScheduleRow& row, const Cents& cents) {
    EXPECT_NEAR(row.Payment, cents.payment, 0.005);
    EXPECT_NEAR(row.Interest, cents.interest, 0.005);
    EXPECT_NEAR(row.Principal, cents.principal, 0.005);
    EXPECT_NEAR(row.Balance, cents.balance, 0.005);
}

TEST(Schedule, InArrears) {
    LoanState state = Loan(1000, 340.02211148146785, 12, 3, 0);
    BuildSchedule(state);
    ASSERT_EQ(state.Schedule.RowCount(), 4);
    ExpectCents(state.Schedule.Row(1), {340.02, 10.00, 330.02, 669.98});
    ExpectCents(state.Schedule.Row(2), {340.02, 6.70, 333.32, 336.66});
    ExpectCents(state.Schedule.Row(3), {340.02, 3.37, 336.66, 0.00});
    ExpectCents(state.Schedule.Row(4), {1020.07, 20.07, 1000.00, 0});
    EXPECT_EQ(state.Schedule.Row(2).Period, 2);
    EXPECT_EQ(state.Schedule.Row(4).Period, 0);
    EXPECT_EQ(state.Schedule.Row(4).Balance, 0);
}

TEST(Schedule, UpFrontEndsExactlyOnTheFutureBalance) {
    LoanState state = Loan(1000, 173.27827301062763, 12, 3, 500, true);
    BuildSchedule(state);
    ExpectCents(state.Schedule.Row(1), {173.28, 0.00, 173.28, 826.72});
    ExpectCents(state.Schedule.Row(2), {173.28, 8.27, 165.01, 661.71});
    ExpectCents(state.Schedule.Row(3), {173.28, 11.57, 161.71, 500.00});
    ExpectCents(state.Schedule.Row(4), {519.83, 19.83, 500.00, 0});
    EXPECT_EQ(state.Schedule.Row(3).Balance, 500);

    LoanState single = Loan(1000, 504.9504950495046, 12, 1, 500, true);
    BuildSchedule(single);
    ExpectCents(single.Schedule.Row(1), {504.95, 4.95, 500.00, 500.00});
    ExpectCents(single.Schedule.Row(2), {504.95, 4.95, 500.00, 0});
}

TEST(Schedule, ZeroRate) {
    LoanState state = Loan(12000, 1000, 0, 12, 0);
    BuildSchedule(state);
    for (int k = 1; k <= 12; ++k) {
        ExpectCents(state.Schedule.Row(k), {1000, 0, 1000, 12000.0 - 1000 * k});
    }
    ExpectCents(state.Schedule.Row(13), {12000, 0, 12000, 0});
}

TEST(Schedule, ThirtyYearMortgage) {
    LoanState arrears = Loan(100000, 599.5505251527524, 6, 360, 0);
    BuildSchedule(arrears);
    ExpectCents(arrears.Schedule.Row(1), {599.55, 500.00, 99.55, 99900.45});
    EXPECT_LT(std::fabs(arrears.Schedule.Row(360).Balance), 1e-6);
    ExpectCents(arrears.Schedule.Row(361), {215838.19, 115838.19, 100000.00, 0});

    LoanState upFront = Loan(100000, 596.5676867191566, 6, 360, 0, true);
    BuildSchedule(upFront);
    ExpectCents(upFront.Schedule.Row(1), {596.57, 0.00, 596.57, 99403.43});
    ExpectCents(upFront.Schedule.Row(2), {596.57, 497.02, 99.55, 99303.88});
    EXPECT_EQ(upFront.Schedule.Row(360).Balance, 0);
    ExpectCents(upFront.Schedule.Row(361), {214764.37, 114764.37, 100000.00, 0});
}

TEST(Schedule, NoPeriodsLeavesOnlyAnEmptyTotalsRow) {
    for (const bool upFront : {false, true}) {
        LoanState state = Loan(1000, 100, 12, 0, 500, upFront);
        BuildSchedule(state);
        ASSERT_EQ(state.Schedule.RowCount(), 1);
        EXPECT_EQ(state.Schedule.Row(1), ScheduleRow{});
    }
}

TEST(Schedule, ReadingARowItDoesNotHoldFails) {
    LoanState state = Loan(1000, 100, 12, 3, 0);
    EXPECT_THROW(state.Schedule.Row(1), LoanError);
    BuildSchedule(state);
    EXPECT_THROW(state.Schedule.Row(0), LoanError);
    EXPECT_THROW(state.Schedule.Row(5), LoanError);
    EXPECT_THROW(state.Schedule.Row(std::int64_t{1} << 40), LoanError);
}

TEST(Schedule, KeepsTheSizeOfItsBuild) {
    LoanState state = Loan(1000, 100, 12, 3, 0);
    BuildSchedule(state);
    state.n = 5;
    EXPECT_EQ(state.Schedule.RowCount(), 4);

    state.n = 360;
    BuildSchedule(state);
    state.n = 2;
    BuildSchedule(state);
    EXPECT_EQ(state.Schedule.RowCount(), 3);
    EXPECT_EQ(state.Schedule.Row(3).Period, 0);
}

TEST(Schedule, EraseEmptiesItWhileCopiesKeepTheirRows) {
    LoanState state = Loan(1000, 340.02211148146785, 12, 3, 0);
    BuildSchedule(state);
    const AmortizationSchedule copy = state.Schedule;
    EraseSchedule(state);
    EXPECT_TRUE(state.Schedule.Empty());
    ASSERT_EQ(copy.RowCount(), 4);
    ExpectCents(copy.Row(1), {340.02, 10.00, 330.02, 669.98});
}

TEST(Schedule, ANegativeNumberOfPeriodsFailsAndLeavesItEmpty) {
    LoanState state = Loan(1000, 100, 12, 3, 0);
    BuildSchedule(state);
    state.n = -1;
    EXPECT_THROW(BuildSchedule(state), LoanError);
    EXPECT_TRUE(state.Schedule.Empty());
}

TEST(Schedule, FailsAtOnceBeyondItsCapacity) {
    for (const std::int32_t n :
         {std::numeric_limits<std::int32_t>::max(), 500'000'000, 100'000'000, 10'000'001}) {
        LoanState state = Loan(100000, 599.55, 6, n, 0);
        EXPECT_THROW(BuildSchedule(state), LoanError) << n;
        EXPECT_TRUE(state.Schedule.Empty()) << n;
    }
}

// The process's address space and resident memory, as the kernel counts its pages.
struct ProcessMemory {
    std::int64_t addressSpace = 0;
    std::int64_t resident = 0;
};

ProcessMemory MemoryNow() {
    ProcessMemory pages;
    std::ifstream("/proc/self/statm") >> pages.addressSpace >> pages.resident;
    const std::int64_t pageBytes = 4096;
    return {pages.addressSpace * pageBytes, pages.resident * pageBytes};
}

constexpr std::int64_t kMiB = std::int64_t{1} << 20;

TEST(Schedule, GivesItsMemoryBackWhenErasedOrReplacedByASmallerOne) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps an eighth of each mapping resident as its shadow";
#endif
    const std::int64_t before = MemoryNow().resident;
    const auto held = [before] { return MemoryNow().resident - before; };
    // Ten million payments of 1.00 without interest: 80,000,000 bytes of balances.
    LoanState state = Loan(1e7, 1, 0, 10'000'000, 0);
    BuildSchedule(state);
    EXPECT_GT(held(), 75 * kMiB);

    state.n = 1'000'000;  // 8,000,000 bytes, a size the C library would keep after it is freed
    BuildSchedule(state);
    EXPECT_LT(held(), 10 * kMiB);
    EXPECT_GT(held(), 6 * kMiB);

    state.n = 1'000;
    BuildSchedule(state);
    EXPECT_LT(held(), 2 * kMiB);

    state.n = 10'000'000;
    BuildSchedule(state);
    EXPECT_GT(held(), 75 * kMiB);
    EraseSchedule(state);
    EXPECT_LT(held(), 2 * kMiB);
}

// Under a limit on the address space (ulimit -v) that leaves no room for its 80 MB of rows, a
// build of ten million periods: exits 0 when it fails as it should, writing its message.
[[noreturn]] void BuildWithoutRoomForTheRows() {
    const auto room = static_cast<rlim_t>(MemoryNow().addressSpace + 32 * kMiB);
    const rlimit limit{room, room};
    setrlimit(RLIMIT_AS, &limit);
    LoanState state = Loan(1e7, 1, 0, 10'000'000, 0);
    try {
        BuildSchedule(state);
    } catch (const LoanError& error) {
        std::fputs(error.what(), stderr);
        std::_Exit(state.Schedule.Empty() ? 0 : 1);
    }
    std::_Exit(2);
}

TEST(ScheduleDeathTest, FailsWhenTheMemoryForItsRowsCannotBeHad) {
    EXPECT_EXIT(BuildWithoutRoomForTheRows(), ::testing::ExitedWithCode(0),
                "does not fit in the memory available");
}

TEST(Schedule, OverflowFailsAndKeepsTheRowsBeforeIt) {
    // The balance doubles every period: 1e300 × 2^28 is beyond the range of a double.
    LoanState state = Loan(1e300, 0, 1200, 100, 0);
    EXPECT_THROW(BuildSchedule(state), LoanError);
    ASSERT_EQ(state.Schedule.RowCount(), 27);
    EXPECT_FALSE(state.Schedule.Complete());
    EXPECT_DOUBLE_EQ(state.Schedule.Row(27).Balance, 1e300 * std::ldexp(1.0, 27));
    EXPECT_THROW(state.Schedule.Row(28), LoanError);
}

}  // namespace
}  // namespace tavrino

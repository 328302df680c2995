#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "payment_terms.h"
#include "solve.h"

namespace tavrino {
namespace {

enum class Kind { kOrdinary, kZeroRate, kNegativeRate, kLong };

// A random loan of the given kind whose growth over its term stays moderate, so that each
// quantity is well determined by the other four.
LoanState RandomLoan(std::mt19937_64& random, Kind kind) {
    std::uniform_real_distribution<double> unit(0, 1);
    LoanState state;
    const std::int16_t frequencies[] = {52, 26, 12};
    SetPeriodsPerYear(state, frequencies[random() % 3]);
    SetUpFront(state, random() % 2 == 1);
    state.PV = 1000 + 1e6 * unit(random);
    state.FV = unit(random) < 0.5 ? 0 : state.PV * unit(random);
    switch (kind) {
        case Kind::kOrdinary:
            state.i = 0.5 + 20 * unit(random);
            state.n = 2 + static_cast<std::int32_t>(unit(random) * 30 * state.PeriodsPerYear);
            break;
        case Kind::kZeroRate:
            state.i = 0;
            state.n = 2 + static_cast<std::int32_t>(unit(random) * 1000);
            break;
        case Kind::kNegativeRate:
            state.i = -0.1 - 5 * unit(random);
            state.n = 2 + static_cast<std::int32_t>(unit(random) * 30 * state.PeriodsPerYear);
            break;
        case Kind::kLong:
            state.n = 100000 + static_cast<std::int32_t>(unit(random) * 900000);
            // At most a tenfold growth over the whole term.
            state.i = 100.0 * state.PeriodsPerYear * std::log(10.0) / state.n * unit(random);
            break;
    }
    return state;
}

void ExpectRoundTrip(const LoanState& original) {
    LoanState loan = original;
    Calcpmt(loan);
    const double scale = std::max({std::fabs(loan.PV), std::fabs(loan.FV), std::fabs(loan.pmt)});

    LoanState pv = loan;
    pv.PV = -1;
    EXPECT_NEAR(CalcPV(pv), loan.PV, 1e-9 * scale);

    LoanState fv = loan;
    fv.FV = -1;
    EXPECT_NEAR(CalcFV(fv), loan.FV, 1e-9 * scale);

    LoanState n = loan;
    n.n = -1;
    EXPECT_EQ(Calcn(n), loan.n);

    LoanState i = loan;
    i.i = 99;
    EXPECT_NEAR(Calci(i), loan.i, 1e-9 * std::max(1.0, std::fabs(loan.i)));
}

TEST(RoundTrip, EachQuantityComesBackFromThePayment) {
    std::mt19937_64 random(20261212);
    for (const Kind kind : {Kind::kOrdinary, Kind::kZeroRate, Kind::kNegativeRate, Kind::kLong}) {
        for (int trial = 0; trial < 400; ++trial) {
            const LoanState loan = RandomLoan(random, kind);
            SCOPED_TRACE(::testing::Message()
                         << "kind " << static_cast<int>(kind) << " PV " << loan.PV << " i "
                         << loan.i << " n " << loan.n << " FV " << loan.FV << " up front "
                         << int(loan.UpFront) << " per year " << loan.PeriodsPerYear);
            ExpectRoundTrip(loan);
        }
    }
}

}  // namespace
}  // namespace tavrino

#include "annuity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "loan_error.h"

namespace tavrino::annuity {
namespace {

using Real = long double;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// Reference values in extended precision, with the growth summed term by term instead of taken
// from a closed form: sum of (1 + rate)^k for k from 0 to nper − 1, by Horner's rule.
Real GrowthSum(double rate, int nper) {
    const Real factor = 1 + static_cast<Real>(rate);
    Real sum = 0;
    for (int k = 0; k < nper; ++k) {
        sum = sum * factor + 1;
    }
    return sum;
}

Real Growth(double rate, int nper) {
    return std::pow(1 + static_cast<Real>(rate), nper);
}

Real Timing(double rate, int type) {
    return 1 + static_cast<Real>(rate) * type;
}

struct Loan {
    double rate;
    int nper;
    int type;
};

std::vector<Loan> SampleLoans() {
    std::vector<Loan> loans;
    for (const double rate :
         {1e-15, 1e-12, 1e-9, 1e-6, 0.005, 0.05, 0.5, 3.0, -1e-9, -0.005, -0.3}) {
        for (const int nper : {1, 12, 360, 10000}) {
            for (const int type : {0, 1}) {
                loans.push_back({rate, nper, type});
            }
        }
    }
    return loans;
}

// The growth exponent nper·ln(1 + rate): a double carries it with a relative error of a few
// units of rounding, which the growth turns into a relative error of that much times the exponent.
double Exponent(const Loan& loan) {
    return loan.nper * std::log1p(loan.rate);
}

void ExpectResult(double actual, Real expected, Real size, const char* what, const Loan& loan) {
    SCOPED_TRACE(::testing::Message() << what << " rate " << loan.rate << " nper " << loan.nper
                                      << " type " << loan.type);
    const double slack = 1 + std::fabs(Exponent(loan));
    EXPECT_LE(std::fabs(actual - expected), 8 * kEpsilon * slack * size)
        << "expected " << double(expected);
}

TEST(Annuity, PaymentValuesAgreeWithTermByTermSums) {
    const double pv = 100000;
    const double fv = -20000;
    for (const Loan& loan : SampleLoans()) {
        const Real growth = Growth(loan.rate, loan.nper);
        if (!std::isfinite(growth)) {
            continue;  // beyond even the reference's range
        }
        const Real annuity = Timing(loan.rate, loan.type) * GrowthSum(loan.rate, loan.nper);

        const Real pmt = -(pv * growth + fv) / annuity;
        ExpectResult(PMT(loan.rate, loan.nper, pv, fv, loan.type), pmt, std::fabs(pmt), "PMT",
                     loan);

        const double payment = -700;
        const Real future = -pv * growth - payment * annuity;
        const Real futureSize = std::fabs(pv * growth) + std::fabs(payment * annuity);
        if (futureSize < std::numeric_limits<double>::max()) {
            ExpectResult(FV(loan.rate, loan.nper, payment, pv, loan.type), future, futureSize, "FV",
                         loan);
        }

        const Real present = -(fv + payment * annuity) / growth;
        const Real presentSize = (std::fabs(fv) + std::fabs(payment * annuity)) / growth;
        if (presentSize < std::numeric_limits<double>::max()) {
            ExpectResult(PV(loan.rate, loan.nper, payment, fv, loan.type), present, presentSize,
                         "PV", loan);
        } else {
            EXPECT_THROW(PV(loan.rate, loan.nper, payment, fv, loan.type), LoanError);
        }
    }
}

TEST(Annuity, PeriodsReadBackThePaymentsTheyCameFrom) {
    for (const Loan& loan : SampleLoans()) {
        if (loan.rate < 0 || Exponent(loan) > 30) {
            continue;  // payments that hardly exceed the interest leave the count ill-determined
        }
        const double pmt = PMT(loan.rate, loan.nper, 100000, -20000, loan.type);
        EXPECT_NEAR(NPER(loan.rate, pmt, 100000, -20000, loan.type), loan.nper, 1e-6 * loan.nper)
            << loan.rate << " " << loan.nper << " " << loan.type;
    }
}

TEST(Annuity, ZeroRateUsesTheLinearForms) {
    EXPECT_EQ(PMT(0, 12, 12000, 0, 0), -1000);
    EXPECT_EQ(PMT(0, 12, 12000, 0, 1), -1000);
    EXPECT_EQ(FV(0, 12, -1000, 15000, 0), -3000);
    EXPECT_EQ(PV(0, 12, -1000, -3000, 0), 15000);
    EXPECT_EQ(NPER(0, -100, 1200, 0, 0), 12);
}

// Spreadsheets form (1 + rate)^nper and overflow long before the answer does.
TEST(Annuity, LongLoansDoNotOverflowOnTheWay) {
    // A payment of 1 % on 1000 over 100,000 periods: the growth is e^995.
    EXPECT_NEAR(PMT(0.01, 100000, 1000, 0, 0), -10, 1e-12);
    // Payments that exactly carry the interest leave the balance where it was, for ever.
    EXPECT_EQ(FV(0.5, 10000, -50, 100, 0), -100);
    EXPECT_EQ(PV(-0.5, 10000, -50, 100, 0), -100);
    EXPECT_NEAR(PV(0.01, 100000, -10, 0, 0), 1000, 1e-9);
    EXPECT_NEAR(FV(-0.01, 100000, -10, 0, 0), 1000, 1e-9);
}

TEST(Annuity, RatesOfMinusOneHundredPercentOrLessUseThePower) {
    // (1 − 3)^2 = 4: one unit grows to 4 with a payment of 1 at the end of each period taken out.
    EXPECT_DOUBLE_EQ(FV(-3, 2, -1, 1, 0), -4 - (-1) * (4 - 1) / -3.0);
    EXPECT_DOUBLE_EQ(PMT(-2, 3, 1, 0, 0), -(-1.0) * -2 / (-1 - 1));
    EXPECT_THROW(PV(-1, 5, -1, 0, 0), LoanError);
    EXPECT_THROW(NPER(-2, -1, 10, 0, 0), LoanError);
}

TEST(Annuity, FailsWhereThereIsNoFiniteAnswer) {
    EXPECT_THROW(PMT(0.005, 0, 100000, 0, 0), LoanError);  // no period to pay in
    EXPECT_THROW(PMT(0, 0, 100000, 0, 0), LoanError);
    EXPECT_THROW(PMT(0, 0, 0, 0, 0), LoanError);
    EXPECT_THROW(NPER(0, 0, 1200, 0, 0), LoanError);           // nothing is ever paid
    EXPECT_THROW(NPER(0.005, -500, 100000, 0, 0), LoanError);  // only the interest is paid
    EXPECT_THROW(NPER(0.005, -400, 100000, 0, 0), LoanError);  // not even that
    EXPECT_THROW(FV(1, 2000, 0, 1e300, 0), LoanError);         // beyond the range of a double
    EXPECT_THROW(PV(-0.5, 2000, 0, 1, 0), LoanError);
}

// The loan equation at `rate`, in extended precision and scaled as the growth requires, with the
// size of its terms.
struct Residual {
    Real value;
    Real size;
};

Residual EquationAt(double rate, double nper, double pmt, double pv, double fv, int type) {
    const Real r = rate;
    const Real x = static_cast<Real>(nper) * std::log1p(r);
    const Real d = type == 0 ? r : r / (1 + r);
    Real terms[3];
    if (rate == 0) {
        terms[0] = pv, terms[1] = static_cast<Real>(pmt) * nper, terms[2] = fv;
    } else if (x <= 0) {
        terms[0] = pv * std::exp(x), terms[1] = pmt * std::expm1(x) / d, terms[2] = fv;
    } else {
        terms[0] = pv, terms[1] = pmt * -std::expm1(-x) / d, terms[2] = fv * std::exp(-x);
    }
    return {terms[0] + terms[1] + terms[2],
            std::fabs(terms[0]) + std::fabs(terms[1]) + std::fabs(terms[2])};
}

// The rate returned solves the equation up to the rounding of the rate itself.
void ExpectSolves(double rate, double nper, double pmt, double pv, double fv, int type) {
    const Residual residual = EquationAt(rate, nper, pmt, pv, fv, type);
    const double slack = 1 + std::fabs(nper * std::log1p(rate));
    EXPECT_LE(std::fabs(residual.value), 64 * kEpsilon * slack * residual.size)
        << "rate " << rate << " nper " << nper << " pmt " << pmt << " pv " << pv << " fv " << fv
        << " type " << type;
}

TEST(Rate, FindsTheRateOfLoansFromTinyToHugeRates) {
    for (const double rate : {-0.999, -0.9, -0.3, -0.01, -1e-6, -1e-12, 1e-12, 1e-6, 0.005, 0.1,
                              1.0, 10.0, 1000.0, 1e6}) {
        for (const double nper : {1.0, 2.0, 12.0, 360.0, 1e6}) {
            for (const int type : {0, 1}) {
                for (const double fv : {0.0, -30000.0}) {
                    SCOPED_TRACE(::testing::Message() << rate << " " << nper << " " << type);
                    const double exponent = nper * std::log1p(rate);
                    if (std::fabs(exponent) > 700 || (nper == 1 && type == 1 && fv == 0)) {
                        continue;  // the payment leaves the range of a double, or every rate
                                   // (or none) solves the equation
                    }
                    const double pmt = PMT(rate, nper, 100000, fv, type);
                    const double found = RATE(nper, pmt, 100000, fv, type);
                    ExpectSolves(found, nper, pmt, 100000, fv, type);
                    if (std::fabs(rate) >= 1e-6 && std::fabs(rate) * nper < 100) {
                        EXPECT_NEAR(found, rate, 1e-9 * std::fabs(rate));
                    }
                }
            }
        }
    }
}

TEST(Rate, AnOrdinaryMortgage) {
    // 599.55 a month on 100,000 over 30 years: 5.999991831743060 % a year.
    const double rate = RATE(360, -599.55, 100000, 0, 0);
    EXPECT_NEAR(rate * 1200, 5.9999918317430597, 1e-12);
}

// pv and fv chosen, for a payment of -1, so that two given rates both solve the equation.
struct TwoRootLoan {
    double pv;
    double fv;
};

TwoRootLoan WithRoots(double r1, double r2, int nper, int type) {
    const auto annuity = [&](double r) { return Timing(r, type) * GrowthSum(r, nper); };
    // pv·F(r) + fv = annuity(r) for both rates.
    const Real pv = (annuity(r1) - annuity(r2)) / (Growth(r1, nper) - Growth(r2, nper));
    const Real fv = annuity(r1) - pv * Growth(r1, nper);
    return {static_cast<double>(pv), static_cast<double>(fv)};
}

TEST(Rate, ReturnsTheRootOfLeastSizeWhereTwoExist) {
    const struct {
        double r1;
        double r2;
        double expected;
    } cases[] = {
        {0.02, 0.10, 0.02},   {0.10, 0.02, 0.02},  {-0.03, -0.2, -0.03}, {-0.05, 0.03, 0.03},
        {0.05, -0.04, -0.04}, {0.001, 0.9, 0.001}, {-0.5, 0.4, 0.4},
    };
    for (const auto& c : cases) {
        for (const int nper : {5, 40}) {
            for (const int type : {0, 1}) {
                const TwoRootLoan loan = WithRoots(c.r1, c.r2, nper, type);
                const double found = RATE(nper, -1, loan.pv, loan.fv, type);
                EXPECT_NEAR(found, c.expected, 1e-7)
                    << c.r1 << " " << c.r2 << " nper " << nper << " type " << type;
            }
        }
    }
}

TEST(Rate, FindsTwoRootsBehindLongFlatStretches) {
    // Roots near 0.39 % and 9.9 % a period; the equation is flat to rounding for tiny and for huge
    // rates, which must not hide them. By exact arithmetic: 0.0038903971881033835.
    EXPECT_NEAR(RATE(90, 11.3461, -123.229, -1045.16, 0), 0.0038903971881033835, 1e-15);
}

TEST(Rate, FindsADoubleRoot) {
    // The equation just touches zero at 5 % per period: a present balance and a future balance
    // that make both the equation and its slope vanish there.
    const double r = 0.05;
    const int nper = 20;
    const Real v = 1 / (1 + static_cast<Real>(r));
    Real payments = 0;       // present value of 1 paid at the end of each period
    Real paymentsSlope = 0;  // its derivative in ln(1 + r)
    for (int k = 1; k <= nper; ++k) {
        payments += std::pow(v, k);
        paymentsSlope -= k * std::pow(v, k);
    }
    // pv − payments + fv·v^n = 0 and −paymentsSlope − n·fv·v^n = 0, with a payment of −1.
    const Real fv = -paymentsSlope / (nper * std::pow(v, nper));
    const Real pv = payments - fv * std::pow(v, nper);
    const double found = RATE(nper, -1, static_cast<double>(pv), static_cast<double>(fv), 0);
    EXPECT_NEAR(found, r, 1e-6);
}

TEST(Rate, ReturnsZeroWhereEveryRateOrRateZeroSolves) {
    EXPECT_EQ(RATE(12, 0, 0, 0, 0), 0);
    EXPECT_EQ(RATE(0, -5, 100, -100, 1), 0);  // no periods: only pv + fv counts
    EXPECT_EQ(RATE(12, -100, 1200, 0, 0), 0);
    EXPECT_EQ(RATE(1, 0, 100, -100, 0), 0);
}

TEST(Rate, FailsWhereNoRateSolves) {
    EXPECT_THROW(RATE(0, -5, 100, 0, 0), LoanError);
    EXPECT_THROW(RATE(1e6, 0, 100000, 0, 0), LoanError);  // however far the balance shrinks
    EXPECT_THROW(RATE(12, 0, 100, 0, 0), LoanError);      // a balance that never goes away
    EXPECT_THROW(RATE(12, 0, 100, 100, 0), LoanError);
    EXPECT_THROW(RATE(10, -1, 100, 100, 0), LoanError);        // turns without reaching zero
    EXPECT_THROW(RATE(360, 599.55, 100000, 0, 0), LoanError);  // payments the wrong way
}

// Random loans of every shape: whatever rate comes back must solve the equation, and a loan made
// from a known rate with one sign change in its cash flows has that rate as its only root.
TEST(Rate, SolvesRandomLoans) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> periods(1, 2000);
    for (int trial = 0; trial < 3000; ++trial) {
        const double rate = std::expm1((unit(random) - 0.3) * 0.2);
        const int nper = periods(random);
        const int type = trial % 2;
        const double pv = 1000 + 1e6 * unit(random);
        const double fv = -pv * unit(random);
        const double pmt = PMT(rate, nper, pv, fv, type);
        const double found = RATE(nper, pmt, pv, fv, type);
        ExpectSolves(found, nper, pmt, pv, fv, type);
        if (std::fabs(rate * nper) > 1e-3) {
            EXPECT_NEAR(found, rate, 1e-8 * std::fabs(rate)) << trial;
        }
    }
}

}  // namespace
}  // namespace tavrino::annuity

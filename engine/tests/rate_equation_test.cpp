#include "rate_equation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tavrino {
namespace {

// Σ amount · (1 + r)^−(unit / unitsPerPeriod + fraction) with r = e^x − 1, term by term.
double DirectSum(const std::vector<RateTerm>& terms, double unitsPerPeriod, double x) {
    double sum = 0;
    for (const RateTerm& term : terms) {
        for (std::int64_t j = 0; j < term.count; ++j) {
            const double time =
                static_cast<double>(term.unit + j * term.step) / unitsPerPeriod + term.fraction;
            sum += term.amount * std::exp(-x * time);
        }
    }
    return sum;
}

// Terms taken one by one, as flows are, give the equation of the same terms as a list, whatever
// their order: equal times added together (to nothing, here at unit 5), runs joined.
TEST(RateEquation, TermsTakenOneByOneAreTheListsEquation) {
    const std::vector<RateTerm> inOrder = {
        {.unit = 0, .amount = 1000},
        {.unit = 1, .fraction = 0.25, .amount = -40},
        {.unit = 2, .fraction = 0.25, .amount = -40},
        {.unit = 3, .fraction = 0.25, .amount = -40, .count = 4, .step = 1},
        {.unit = 5, .amount = 70},
        {.unit = 5, .amount = -70},
        {.unit = 9, .amount = -300},
        {.unit = 9, .amount = -500},
        {.unit = 12, .amount = 0},
    };
    std::vector<RateTerm> shuffled = inOrder;
    std::swap(shuffled[1], shuffled[6]);
    std::swap(shuffled[0], shuffled[3]);
    for (const std::vector<RateTerm>& terms : {inOrder, shuffled}) {
        const auto takeEach = [&terms](const auto& take) {
            for (const RateTerm& term : terms) {
                take(term);
            }
        };
        RateEquation taken =
            RateEquation::OfTerms(takeEach, terms.size(), 12, FractionRule::kCompound);
        RateEquation listed(terms, 12, FractionRule::kCompound);
        // The advance, one run of six payments of 40, and 800 at unit 9.
        EXPECT_EQ(taken.RunCount(), 3u);
        EXPECT_EQ(listed.RunCount(), 3u);
        for (const double x : {-0.5, 0.0, 0.07, 3.0}) {
            const double expected = DirectSum(inOrder, 12, x);
            for (RateEquation* equation : {&taken, &listed}) {
                const EquationValue value = equation->At(x);
                EXPECT_NEAR(value.Difference() * std::exp(value.logScale), expected,
                            1e-12 * (1000 + 1040 + 800) * std::exp(std::fabs(x)))
                    << "x = " << x;
            }
        }
    }
}

}  // namespace
}  // namespace tavrino

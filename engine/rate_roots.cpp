#include "rate_roots.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "loan_error.h"

namespace tavrino {

namespace {

// The search range of x = ln(1 + r).
constexpr double kLowest = -36.04365338911715;  // ln 2^−52: 1 + r is still a double above 0
constexpr double kHighest = 690;

// Parts of the range looked at before the search gives up on flows that change sign too often.
constexpr int kMostProbes = 200'000;

// Rates closer together than this, relatively, are taken as one: a part of the range this narrow is
// split no further.
constexpr double kNarrowest = 1e-11;

int SignOf(double value) {
    return (value > 0) - (value < 0);
}

// Doubles as integers in the same order, so that halving the integers between two doubles halves
// the doubles between them.
std::int64_t OrderedKey(double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? -(bits & std::numeric_limits<std::int64_t>::max()) : bits;
}

double FromOrderedKey(std::int64_t key) {
    return key < 0 ? -std::bit_cast<double>(-key) : std::bit_cast<double>(key);
}

bool Neighbours(double a, double b) {
    return OrderedKey(b) - OrderedKey(a) <= 1;
}

double MidpointOfDoubles(double a, double b) {
    return FromOrderedKey(std::midpoint(OrderedKey(a), OrderedKey(b)));
}

struct Probe {
    double x = 0;
    EquationValue value;

    int Sign() const { return SignOf(value.Difference()); }
};

class RootSearch {
public:
    // Sums of n terms are rounded by at most 2n units in the last place.
    explicit RootSearch(RateEquation& equation)
        : equation_(equation),
          margin_(4 * std::numeric_limits<double>::epsilon() *
                      static_cast<double>(equation.RunCount() + 1) +
                  1e-14),
          noisePerSum_(std::numeric_limits<double>::epsilon() *
                       std::sqrt(static_cast<double>(equation.RunCount()))) {}

    std::vector<double> Rates() {
        if (equation_.Empty()) {
            throw LoanError("There are no cash flows to find a rate for.");
        }
        const int changes = equation_.SignChanges();
        if (changes == 0) {
            throw LoanError(equation_.LimitSign(true) > 0
                                ? "Every cash flow is money to the borrower: no rate balances them."
                                : "Every cash flow is money from the borrower: no rate balances "
                                  "them.");
        }
        const bool several = changes > 1;
        const Probe zero = ProbeAt(0, several);
        if (!several) {
            return {std::expm1(OnlyRoot(zero))};
        }
        std::vector<double> roots;
        const Probe lowest = ProbeAt(kLowest, true);
        const Probe highest = ProbeAt(kHighest, true);
        for (const Probe& probe : {lowest, zero, highest}) {
            if (probe.Sign() == 0) {
                roots.push_back(probe.x);
            }
        }
        Split(lowest, zero, roots);
        Split(zero, highest, roots);
        if (roots.empty()) {
            FailWithoutRoot(lowest, highest);
        }
        std::sort(roots.begin(), roots.end());
        std::vector<double> rates;
        double last = 0;
        for (const double root : roots) {
            // A root that rounding shows as a few sign changes within a hair's breadth is one.
            if (rates.empty() || root - last > 1e-12 * std::fmax(1, std::fabs(root))) {
                rates.push_back(std::expm1(root));
            }
            last = root;
        }
        return rates;
    }

private:
    Probe ProbeAt(double x, bool withSlopes = false) {
        if (++probes_ > kMostProbes) {
            throw LoanError("These cash flows change sign too often for every rate to be found.");
        }
        return {x, withSlopes ? equation_.WithSlopesAt(x) : equation_.At(x)};
    }

    // With one change of sign there is one rate at most, and none on a side of r = 0 where the
    // sign at 0 is the sign the equation tends to at that side's end.
    double OnlyRoot(const Probe& zero) {
        if (zero.Sign() == 0) {
            return 0;
        }
        const int towardHigh = equation_.LimitSign(true);
        const int towardLow = equation_.LimitSign(false);
        for (const double direction : {1.0, -1.0}) {
            const int toward = direction > 0 ? towardHigh : towardLow;
            if (toward != 0 && toward == zero.Sign()) {
                continue;
            }
            if (const std::optional<double> root = RootOnSide(zero, direction)) {
                return *root;
            }
        }
        FailWithoutRoot(ProbeAt(kLowest), ProbeAt(kHighest));
    }

    // Widens the bracket from 0 by steps of four until the sign changes or the range ends.
    std::optional<double> RootOnSide(const Probe& zero, double direction) {
        const double end = direction > 0 ? kHighest : kLowest;
        Probe inner = zero;
        for (double step = 0.01;; step *= 4) {
            const double x = step >= std::fabs(end) ? end : direction * step;
            const Probe outer = ProbeAt(x);
            if (outer.Sign() == 0) {
                return x;
            }
            if (outer.Sign() != zero.Sign()) {
                return direction > 0 ? Refine(inner, outer) : Refine(outer, inner);
            }
            if (x == end) {
                return std::nullopt;
            }
            inner = outer;
        }
    }

    // What rounding typically leaves of the sums where their difference is exactly 0: errors of
    // n terms that add up like a random walk. Below it the sign of the difference says nothing.
    double Noise(const EquationValue& value) const {
        return noisePerSum_ * (value.positive + value.negative);
    }

    // Brent's method on a bracket a < b whose ends differ in sign, then halving down to
    // neighbouring doubles; done as soon as the equation is within its rounding of 0.
    double Refine(Probe a, Probe b) {
        double fa = a.value.Difference();
        double fb = b.value.Difference();
        double xa = a.x;
        double xb = b.x;
        double xc = xa;
        double fc = fa;
        double d = xb - xa;
        double e = d;
        for (int iteration = 0; iteration < 100; ++iteration) {
            if (SignOf(fb) == SignOf(fc)) {
                xc = xa;
                fc = fa;
                d = e = xb - xa;
            }
            if (std::fabs(fc) < std::fabs(fb)) {
                xa = xb;
                xb = xc;
                xc = xa;
                fa = fb;
                fb = fc;
                fc = fa;
            }
            const double tolerance = 2 * std::numeric_limits<double>::epsilon() * std::fabs(xb) +
                                     std::numeric_limits<double>::min();
            const double half = 0.5 * (xc - xb);
            if (std::fabs(half) <= tolerance || fb == 0) {
                break;
            }
            if (std::fabs(e) >= tolerance && std::fabs(fa) > std::fabs(fb)) {
                // Inverse quadratic interpolation, or the secant where only two points are known.
                const double s = fb / fa;
                double p = 0;
                double q = 0;
                if (xa == xc) {
                    p = 2 * half * s;
                    q = 1 - s;
                } else {
                    const double qa = fa / fc;
                    const double r = fb / fc;
                    p = s * (2 * half * qa * (qa - r) - (xb - xa) * (r - 1));
                    q = (qa - 1) * (r - 1) * (s - 1);
                }
                if (p > 0) {
                    q = -q;
                }
                p = std::fabs(p);
                if (2 * p < std::fmin(3 * half * q - std::fabs(tolerance * q), std::fabs(e * q))) {
                    e = d;
                    d = p / q;
                } else {
                    d = half;
                    e = d;
                }
            } else {
                d = half;
                e = d;
            }
            xa = xb;
            fa = fb;
            xb += std::fabs(d) > tolerance ? d : std::copysign(tolerance, half);
            const EquationValue value = ProbeAt(xb).value;
            fb = value.Difference();
            if (std::fabs(fb) <= Noise(value)) {
                return xb;
            }
        }
        if (fb == 0) {
            return xb;
        }
        // The root lies between xb and xc; halve the doubles between them to the last one.
        double low = std::fmin(xb, xc);
        double high = std::fmax(xb, xc);
        double fLow = low == xb ? fb : fc;
        double fHigh = high == xb ? fb : fc;
        while (!Neighbours(low, high)) {
            const double middle = MidpointOfDoubles(low, high);
            const EquationValue value = ProbeAt(middle).value;
            const double fMiddle = value.Difference();
            if (std::fabs(fMiddle) <= Noise(value)) {
                return middle;
            }
            if (SignOf(fMiddle) == SignOf(fLow)) {
                low = middle;
                fLow = fMiddle;
            } else {
                high = middle;
                fHigh = fMiddle;
            }
        }
        return std::fabs(fLow) <= std::fabs(fHigh) ? low : high;
    }

    // The roots within (a, b), in order: every part that may hold one is halved until it is too
    // narrow to hold two rates worth telling apart; such a part whose ends differ in sign holds a
    // rate, which Refine finds.
    void Split(const Probe& a, const Probe& b, std::vector<double>& roots) {
        std::vector<std::pair<Probe, Probe>> parts{{a, b}};
        while (!parts.empty()) {
            const auto [left, right] = parts.back();
            parts.pop_back();
            const bool narrow = right.x - left.x <=
                                kNarrowest * (1 + std::fmax(std::fabs(left.x), std::fabs(right.x)));
            if (narrow) {
                if (left.Sign() * right.Sign() < 0) {
                    roots.push_back(Refine(left, right));
                }
                continue;
            }
            const bool monotonic = Monotonic(left, right);
            if (left.Sign() * right.Sign() < 0 && monotonic) {
                roots.push_back(Refine(left, right));
                continue;
            }
            if (left.Sign() == right.Sign() && left.Sign() != 0 &&
                (monotonic || CannotMeet(left, right))) {
                continue;
            }
            const Probe middle = ProbeAt(0.5 * (left.x + right.x), true);
            if (middle.Sign() == 0) {
                roots.push_back(middle.x);
            }
            parts.push_back({middle, right});
            parts.push_back({left, middle});
        }
    }

    // True when the sum of the positive terms stays above that of the negative ones all through
    // [a, b], or below it: both fall as the rate rises, so each lies between its values at the
    // ends. Sums closer than their rounding may allow are taken as possibly equal.
    bool CannotMeet(const Probe& a, const Probe& b) const {
        return b.value.LogPositive() > a.value.LogNegative() + margin_ ||
               b.value.LogNegative() > a.value.LogPositive() + margin_;
    }

    // True when the slope of the equation keeps one sign all through [a, b]: the terms weighted by
    // their times fall as the rate rises too, so each such sum lies between its values at the
    // ends. Only compound fractions give the slopes.
    bool Monotonic(const Probe& a, const Probe& b) const {
        if (!a.value.slopes || !b.value.slopes) {
            return false;
        }
        const EquationValue::Slopes& at = *a.value.slopes;
        const EquationValue::Slopes& bt = *b.value.slopes;
        return b.value.LogOf(bt.risingLeast) > a.value.LogOf(at.fallingMost) + margin_ ||
               b.value.LogOf(bt.fallingLeast) > a.value.LogOf(at.risingMost) + margin_;
    }

    [[noreturn]] void FailWithoutRoot(const Probe& lowest, const Probe& highest) const {
        const int towardHigh = equation_.LimitSign(true);
        const int towardLow = equation_.LimitSign(false);
        const bool beyond = (towardHigh != 0 && highest.Sign() != towardHigh) ||
                            (towardLow != 0 && lowest.Sign() != towardLow);
        throw LoanError(beyond ? "The rate of these cash flows lies beyond the range of numbers."
                               : "No rate balances these cash flows.");
    }

    RateEquation& equation_;
    double margin_;       // in the logarithms of the sums
    double noisePerSum_;  // Noise of sums that add up to 1
    int probes_ = 0;
};

}  // namespace

std::vector<double> RatesOf(RateEquation& equation) {
    return RootSearch(equation).Rates();
}

}  // namespace tavrino

#include "rate_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "loan_error.h"

namespace tavrino::annuity {

namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The search runs over y = ln(1 + rate), which maps the rates above −1 onto the whole line and
// rate 0 onto y 0. It stops at the double just above a rate of −1 and at rates near the top of the
// double range.
const double kLowestY = std::log(kEpsilon / 2);
constexpr double kHighestY = 709;

// The loan equation as a function of y, multiplied by a positive factor that keeps it bounded:
// divided by the growth (1 + rate)^nper wherever that exceeds 1. Roots and signs are the
// equation's own.
//
// Its shape is what makes the search safe. Times a power of (1 + rate) the equation is a
// polynomial whose coefficients are the present balance, a run of equal payments and the future
// balance, so they change sign at most twice: by Descartes' rule of signs there are at most two
// roots, and the derivative, with at most one change, has at most one root. Each side of y = 0
// thus holds either exactly one root (where the ends differ in sign), or none or two with a single
// turning point between them.
class ScaledEquation {
public:
    ScaledEquation(double nper, double pmt, double pv, double fv, int type)
        : nper_(nper), pmt_(pmt), pv_(pv), fv_(fv), type_(type) {}

    double operator()(double y) const {
        const Terms terms = TermsAt(y);
        const double sum = terms.Sum();
        // A balance term that underflowed still has its sign: where the other terms cancel
        // exactly it is what decides, and a zero there would pass for a root.
        if (sum == 0 && terms.underflowed != 0) {
            return std::copysign(std::numeric_limits<double>::denorm_min(), terms.underflowed);
        }
        return sum;
    }

    // The size of the terms at y, against which a residual counts as rounding.
    double SizeAt(double y) const { return TermsAt(y).Size(); }

    double AtZero() const { return pv_ + pmt_ * nper_ + fv_; }

    // The slope at y = 0 of the equation divided by the growth: its turning point lies on the
    // side it falls towards when it is positive at 0.
    double SlopeAtZero() const { return -nper_ * (pmt_ * (nper_ + 1 - 2 * type_) / 2 + fv_); }

private:
    struct Terms {
        double balance;
        double payments;
        double future;
        double underflowed = 0;  // the balance scaled to zero by the growth, where it was not zero

        double Sum() const { return balance + payments + future; }
        double Size() const { return std::fabs(balance) + std::fabs(payments) + std::fabs(future); }
    };

    Terms TermsAt(double y) const {
        if (y == 0) {
            return {pv_, pmt_ * nper_, fv_};
        }
        const double x = nper_ * y;
        // rate / (1 + rate·type), with the digits of small rates kept.
        const double d = type_ == 0 ? std::expm1(y) : -std::expm1(-y);
        if (x <= 0) {
            const double balance = pv_ * std::exp(x);
            return {balance, pmt_ * (std::expm1(x) / d), fv_, balance == 0 ? pv_ : 0};
        }
        const double future = fv_ * std::exp(-x);
        return {pv_, pmt_ * (-std::expm1(-x) / d), future, future == 0 ? fv_ : 0};
    }

    double nper_;
    double pmt_;
    double pv_;
    double fv_;
    int type_;
};

// Brent's method: a root of f between a and b, where f(a) and f(b) do not share a sign, to
// neighbouring doubles. Inverse quadratic interpolation where it behaves, bisection where not.
template <class Function>
double FindRoot(const Function& f, double a, double fa, double b, double fb) {
    if (fa == 0) {
        return a;
    }
    double c = a;
    double fc = fa;
    double step = b - a;
    double previousStep = step;
    for (int iteration = 0; iteration < 400 && fb != 0; ++iteration) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            step = previousStep = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance =
            2 * kEpsilon * std::fabs(b) + std::numeric_limits<double>::denorm_min();
        const double half = (c - b) / 2;
        if (std::fabs(half) <= tolerance) {
            break;
        }
        if (std::fabs(previousStep) >= tolerance && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p;
            double q;
            if (a == c) {
                p = 2 * half * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2 * half * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) {
                q = -q;
            } else {
                p = -p;
            }
            if (2 * p <
                std::min(3 * half * q - std::fabs(tolerance * q), std::fabs(previousStep * q))) {
                previousStep = step;
                step = p / q;
            } else {
                step = previousStep = half;
            }
        } else {
            step = previousStep = half;
        }
        a = b;
        fa = fb;
        b += std::fabs(step) > tolerance ? step : std::copysign(tolerance, half);
        fb = f(b);
    }
    return b;
}

// Walks out from y = 0 towards `end`, by steps growing fourfold from the scale on which the
// growth over nper periods changes, until the sign changes; then closes in on the root.
double RootTowards(const ScaledEquation& equation, double nper, double end, double atEnd) {
    const double side = end > 0 ? 1 : -1;
    const double sign = equation.AtZero() > 0 ? 1 : -1;
    double inner = 0;
    double atInner = equation.AtZero();
    for (double distance = 1 / (4 * std::max(1.0, std::fabs(nper)));; distance *= 4) {
        const double outer = distance < std::fabs(end) ? side * distance : end;
        const double atOuter = outer == end ? atEnd : equation(outer);
        if (sign * atOuter <= 0) {
            return FindRoot(equation, inner, atInner, outer, atOuter);
        }
        inner = outer;
        atInner = atOuter;
    }
}

// The y on one side where sign·equation is least. Closer to 0 than ε/nper the equation cannot
// tell y from 0, so a doubling walk starts there and runs to the far end; the least point of the
// walk and its two neighbours enclose the turning point, which a golden-section search over ln|y|
// then narrows down. (Searching the whole side at once would let rounding noise on the long flat
// stretches near 0 and near the far end steer the search away from the turning point.)
double TurningPoint(const ScaledEquation& equation, double nper, double end, double sign) {
    const double side = end > 0 ? 1 : -1;
    const auto valueAt = [&](double logDistance) {
        return sign * equation(side * std::exp(logDistance));
    };
    const double first = std::log(kEpsilon / (4 * std::max(1.0, std::fabs(nper))));
    const double last = std::log(std::fabs(end));
    const double doubling = std::log(2.0);

    double least = first;
    double atLeast = valueAt(first);
    for (double at = first + doubling; at < last + doubling; at += doubling) {
        const double point = std::min(at, last);
        const double value = valueAt(point);
        if (value < atLeast) {
            least = point;
            atLeast = value;
        }
    }

    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double low = std::max(first, least - doubling);
    double high = std::min(last, least + doubling);
    double left = high - ratio * (high - low);
    double right = low + ratio * (high - low);
    double atLeft = valueAt(left);
    double atRight = valueAt(right);
    while (high - low > 1e-9) {
        if (atLeft < atRight) {
            high = right;
            right = left;
            atRight = atLeft;
            left = high - ratio * (high - low);
            atLeft = valueAt(left);
        } else {
            low = left;
            left = right;
            atLeft = atRight;
            right = low + ratio * (high - low);
            atRight = valueAt(right);
        }
    }
    const double best = std::min({atLeast, atLeft, atRight});
    const double point = best == atLeast ? least : best == atLeft ? left : right;
    return side * std::exp(point);
}

// The equation is homogeneous in the three amounts: scaled together by a power of two, exactly,
// they have the very same roots. Amounts far below 1 are scaled up, so that the products of the
// search keep their digits instead of sinking into subnormal numbers.
struct Amounts {
    double pmt;
    double pv;
    double fv;
};

Amounts ScaledUp(Amounts amounts) {
    const double largest =
        std::max({std::fabs(amounts.pmt), std::fabs(amounts.pv), std::fabs(amounts.fv)});
    if (largest == 0 || largest >= 1) {
        return amounts;
    }
    const int exponent = -std::ilogb(largest);
    return {std::scalbn(amounts.pmt, exponent), std::scalbn(amounts.pv, exponent),
            std::scalbn(amounts.fv, exponent)};
}

}  // namespace

double SearchRate(double nper, double pmt, double pv, double fv, int type) {
    const Amounts amounts = ScaledUp({pmt, pv, fv});
    const ScaledEquation equation(nper, amounts.pmt, amounts.pv, amounts.fv, type);
    const double atZero = equation.AtZero();
    if (!std::isfinite(atZero)) {
        throw LoanError("the loan equation overflows");
    }
    // Rate 0 has the least size of all; it is also the answer where every rate solves.
    if (atZero == 0) {
        return 0;
    }
    const double sign = atZero > 0 ? 1 : -1;

    std::optional<double> best;
    const auto consider = [&best](double y) {
        const double rate = std::expm1(y);
        if (!best || std::fabs(rate) < std::fabs(*best)) {
            best = rate;
        }
    };

    // A side whose far end differs in sign from rate 0 holds exactly one root.
    for (const double end : {kHighestY, kLowestY}) {
        const double atEnd = equation(end);
        if (sign * atEnd <= 0) {
            consider(RootTowards(equation, nper, end, atEnd));
        }
    }
    // Otherwise two roots may lie on the side the equation falls towards, on either side of its
    // turning point; the inner one is the smaller rate.
    const double slope = sign * equation.SlopeAtZero();
    if (!best && slope != 0) {
        const double end = slope < 0 ? kHighestY : kLowestY;
        const double turn = TurningPoint(equation, nper, end, sign);
        const double atTurn = equation(turn);
        const auto roundsToZero = [&equation](double y, double value) {
            return std::fabs(value) <= 4 * kEpsilon * equation.SizeAt(y);
        };
        if (sign * atTurn < 0) {
            consider(FindRoot(equation, 0.0, atZero, turn, atTurn));
        } else if (roundsToZero(turn, atTurn) && !roundsToZero(end, equation(end))) {
            // A double root: the equation touches zero there and moves away again. Where it is as
            // close to zero at the far end, it only tends to zero as the rate runs off without
            // bound, and no rate solves it.
            consider(turn);
        }
    }
    if (!best) {
        throw LoanError("no interest rate solves the loan equation");
    }
    return *best;
}

}  // namespace tavrino::annuity

#include "annuity.h"

#include <cmath>
#include <limits>

#include "loan_error.h"
#include "rate_search.h"

namespace tavrino::annuity {

namespace {

double Finite(double value) {
    if (!std::isfinite(value)) {
        throw LoanError("the loan equation has no finite solution");
    }
    return value;
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// For rates above −1 the closed forms are written in terms of x = nper·ln(1 + rate) and
// d = rate / (1 + rate·type), with (1 + rate)^nper − 1 as expm1(x): small rates keep all their
// digits, and each form uses the exponential that cannot overflow on the way to the answer.
double GrowthExponent(double rate, double nper) {
    return nper * std::log1p(rate);
}

double RateOverTiming(double rate, int type) {
    return type == 0 ? rate : rate / (1 + rate);
}

// Below −1 the growth (1 + rate)^nper changes sign with nper, which only a power can follow; no
// small-rate digits are at stake there.
struct PowerGrowth {
    double growth;   // (1 + rate)^nper
    double annuity;  // (1 + rate·type)·((1 + rate)^nper − 1) / rate
};

PowerGrowth PowerGrowthOf(double rate, double nper, int type) {
    const double growth = std::pow(1 + rate, nper);
    return {growth, (1 + rate * type) * (growth - 1) / rate};
}

}  // namespace

double PV(double rate, double nper, double pmt, double fv, int type) {
    if (rate == 0) {
        return Finite(-fv - pmt * nper);
    }
    if (rate <= -1) {
        const PowerGrowth g = PowerGrowthOf(rate, nper, type);
        return Finite(-(fv + pmt * g.annuity) / g.growth);
    }
    const double x = GrowthExponent(rate, nper);
    const double d = RateOverTiming(rate, type);
    const double discount = std::exp(-x);
    if (std::isinf(discount)) {
        // pv = −(fv − pmt/d)·e^(−x) − pmt/d: only the balance the payments exactly carry along
        // stays finite.
        const double carried = pmt / d;
        return Finite(fv == carried ? -carried : kInfinity);
    }
    return Finite(-fv * discount + pmt * (std::expm1(-x) / d));
}

double FV(double rate, double nper, double pmt, double pv, int type) {
    if (rate == 0) {
        return Finite(-pv - pmt * nper);
    }
    if (rate <= -1) {
        const PowerGrowth g = PowerGrowthOf(rate, nper, type);
        return Finite(-pv * g.growth - pmt * g.annuity);
    }
    const double x = GrowthExponent(rate, nper);
    const double d = RateOverTiming(rate, type);
    const double growth = std::exp(x);
    if (std::isinf(growth)) {
        // fv = −(pv + pmt/d)·e^x + pmt/d: finite only when the payments just carry the balance.
        const double carried = pmt / d;
        return Finite(pv == -carried ? carried : kInfinity);
    }
    return Finite(-pv * growth - pmt * (std::expm1(x) / d));
}

double PMT(double rate, double nper, double pv, double fv, int type) {
    if (rate == 0) {
        return Finite(-(pv + fv) / nper);
    }
    if (rate <= -1) {
        const PowerGrowth g = PowerGrowthOf(rate, nper, type);
        return Finite(-(pv * g.growth + fv) / g.annuity);
    }
    const double x = GrowthExponent(rate, nper);
    const double d = RateOverTiming(rate, type);
    if (x > 0) {
        return Finite((pv + fv * std::exp(-x)) * d / std::expm1(-x));
    }
    return Finite(-(pv * std::exp(x) + fv) * d / std::expm1(x));
}

double NPER(double rate, double pmt, double pv, double fv, int type) {
    if (rate == 0) {
        return Finite(-(pv + fv) / pmt);
    }
    if (rate <= -1) {
        throw LoanError("no number of periods at a rate of -100 % or less");
    }
    // (1 + rate)^nper − 1 = −d·(pv + fv) / (pmt + pv·d); log1p keeps small rates exact.
    const double d = RateOverTiming(rate, type);
    const double growthLessOne = -d * (pv + fv) / (pmt + pv * d);
    return Finite(std::log1p(growthLessOne) / std::log1p(rate));
}

double RATE(double nper, double pmt, double pv, double fv, int type) {
    return Finite(SearchRate(nper, pmt, pv, fv, type));
}

}  // namespace tavrino::annuity

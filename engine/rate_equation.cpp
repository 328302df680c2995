#include "rate_equation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "loan_error.h"

namespace tavrino {

namespace {

bool InOrder(const RateTerm& a, const RateTerm& b) {
    return a.unit != b.unit ? a.unit < b.unit : a.fraction < b.fraction;
}

// The terms in order, those of one unit and fraction added together, none of nothing.
std::vector<RateTerm> MergedTerms(std::vector<RateTerm> terms) {
    std::erase_if(terms, [](const RateTerm& term) { return term.amount == 0 || term.count < 1; });
    if (!std::is_sorted(terms.begin(), terms.end(), InOrder)) {
        std::stable_sort(terms.begin(), terms.end(), InOrder);
    }
    std::size_t kept = 0;
    for (const RateTerm& term : terms) {
        if (kept > 0) {
            RateTerm& last = terms[kept - 1];
            if (last.count == 1 && term.count == 1 && last.unit == term.unit &&
                last.fraction == term.fraction) {
                last.amount += term.amount;
                if (last.amount == 0) {
                    --kept;
                }
                continue;
            }
        }
        terms[kept++] = term;
    }
    terms.resize(kept);
    return terms;
}

// What a run's count and step hold.
constexpr std::int64_t kMostInRun = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongestStep = std::numeric_limits<std::int32_t>::max();

// Σ_{j<count} e^(μ·j) for μ ≤ 0, without loss of precision as μ nears 0.
double GeometricSum(double mu, std::int64_t count) {
    if (mu == 0) {
        return static_cast<double>(count);
    }
    return std::expm1(mu * static_cast<double>(count)) / std::expm1(mu);
}

// The different values of a list, each with its index: a value is looked up once per run, and
// is most often the one before.
template <class Value>
class ValueTable {
public:
    explicit ValueTable(std::vector<Value>& values) : values_(values) {}

    std::uint32_t IndexOf(Value value) {
        if (!values_.empty() && value == values_[last_]) {
            return last_;
        }
        const auto [entry, added] =
            indices_.try_emplace(value, static_cast<std::uint32_t>(values_.size()));
        if (added) {
            values_.push_back(value);
        }
        last_ = entry->second;
        return last_;
    }

private:
    std::vector<Value>& values_;
    std::unordered_map<Value, std::uint32_t> indices_;
    std::uint32_t last_ = 0;
};

int SignOf(double value) {
    return (value > 0) - (value < 0);
}

double ScaledLog(double sum, double logScale) {
    return sum > 0 ? std::log(sum) + logScale : -std::numeric_limits<double>::infinity();
}

}  // namespace

double EquationValue::LogPositive() const {
    return ScaledLog(positive, logScale);
}

double EquationValue::LogNegative() const {
    return ScaledLog(negative, logScale);
}

double EquationValue::LogOf(double sum) const {
    return ScaledLog(sum, logScale);
}

RateEquation::RateEquation(std::vector<RateTerm> terms, double unitsPerPeriod, FractionRule rule)
    : unitsPerPeriod_(unitsPerPeriod), rule_(rule) {
    terms = MergedTerms(std::move(terms));
    runs_.reserve(terms.size());
    ValueTable<double> fractions(fractions_);
    for (const RateTerm& term : terms) {
        if (!runs_.empty()) {
            // Joined to the run before when it goes on at the same step with the same amount.
            Run& run = runs_.back();
            const std::int64_t gap = term.unit - EndOf(run);
            if (term.amount == run.amount && term.fraction == fractions_[run.fraction] && gap > 0 &&
                gap <= kLongestStep && (run.count == 1 || gap == run.step) &&
                (term.count == 1 || gap == term.step) && run.count + term.count <= kMostInRun) {
                run.step = static_cast<std::int32_t>(gap);
                run.count += static_cast<std::int32_t>(term.count);
                continue;
            }
        }
        if (term.count > kMostInRun || term.step > kLongestStep) {
            throw LoanError("There are too many cash flows to find a rate for.");
        }
        runs_.push_back({.start = term.unit,
                         .amount = term.amount,
                         .count = static_cast<std::int32_t>(term.count),
                         .step = static_cast<std::int32_t>(term.count > 1 ? term.step : 1),
                         .fraction = fractions.IndexOf(term.fraction),
                         .startGap = 0,
                         .endGap = 0});
    }
    ValueTable<std::int64_t> gaps(gaps_);
    for (std::size_t k = 0; k < runs_.size(); ++k) {
        if (k + 1 < runs_.size()) {
            runs_[k].startGap = gaps.IndexOf(runs_[k + 1].start - runs_[k].start);
        }
        if (k > 0) {
            runs_[k].endGap = gaps.IndexOf(EndOf(runs_[k]) - EndOf(runs_[k - 1]));
        }
    }
    fractionWeights_.resize(fractions_.size());
    gapWeights_.resize(gaps_.size());
}

EquationValue RateEquation::At(double x) {
    return Evaluate<false>(x);
}

EquationValue RateEquation::WithSlopesAt(double x) {
    return rule_ == FractionRule::kCompound ? Evaluate<true>(x) : Evaluate<false>(x);
}

template <bool kSlopes>
EquationValue RateEquation::Evaluate(double x) {
    if (runs_.empty()) {
        return {};
    }
    const double lambda = x / unitsPerPeriod_;  // the log-discount of one unit
    const double growth = std::expm1(x);        // r
    for (std::size_t k = 0; k < fractions_.size(); ++k) {
        fractionWeights_[k] = rule_ == FractionRule::kCompound ? std::exp(-x * fractions_[k])
                                                               : 1 / (1 + fractions_[k] * growth);
    }
    // The sums are taken relative to the term whose weight is largest, so that no weight exceeds
    // one and nothing overflows: the earliest at a positive rate, the latest at a negative one.
    // Both are Horner's scheme over the runs, each run summed relative to its own first or last
    // term.
    const bool positive = x >= 0;
    for (std::size_t k = 0; k < gaps_.size(); ++k) {
        const double units = static_cast<double>(gaps_[k]);
        gapWeights_[k] = std::exp(positive ? -lambda * units : lambda * units);
    }
    // The sums of the positive and the negative terms, and with slopes the least and the most
    // that each of them weighted by its time may be (a run's amounts fall at its first and its
    // last time, and between).
    enum { kPlus, kMinus, kPlusEarly, kPlusLate, kMinusEarly, kMinusLate, kSums };
    double sums[kSums] = {};
    const auto add = [&](const Run& run) {
        const double steps =
            run.count == 1
                ? 1.0
                : GeometricSum((positive ? -lambda : lambda) * static_cast<double>(run.step),
                               run.count);
        const double value = run.amount * fractionWeights_[run.fraction] * steps;
        const double plus = std::max(value, 0.0);
        const double minus = std::max(-value, 0.0);
        sums[kPlus] += plus;
        sums[kMinus] += minus;
        if constexpr (kSlopes) {
            const double fraction = fractions_[run.fraction];
            const double early = static_cast<double>(run.start) / unitsPerPeriod_ + fraction;
            const double late = static_cast<double>(EndOf(run)) / unitsPerPeriod_ + fraction;
            sums[kPlusEarly] += plus * early;
            sums[kPlusLate] += plus * late;
            sums[kMinusEarly] += minus * early;
            sums[kMinusLate] += minus * late;
        }
    };
    const auto scale = [&](double weight) {
        for (int k = 0; k < (kSlopes ? kSums : 2); ++k) {
            sums[k] *= weight;
        }
    };
    double logScale = 0;
    if (positive) {
        add(runs_.back());
        for (std::size_t k = runs_.size() - 1; k-- > 0;) {
            scale(gapWeights_[runs_[k].startGap]);
            add(runs_[k]);
        }
        logScale = -lambda * static_cast<double>(runs_.front().start);
    } else {
        add(runs_.front());
        for (std::size_t k = 1; k < runs_.size(); ++k) {
            scale(gapWeights_[runs_[k].endGap]);
            add(runs_[k]);
        }
        logScale = -lambda * static_cast<double>(EndOf(runs_.back()));
    }
    EquationValue value{.positive = sums[kPlus], .negative = sums[kMinus], .logScale = logScale};
    if constexpr (kSlopes) {
        value.slopes = EquationValue::Slopes{.risingLeast = sums[kMinusEarly],
                                             .risingMost = sums[kMinusLate],
                                             .fallingLeast = sums[kPlusEarly],
                                             .fallingMost = sums[kPlusLate]};
    }
    return value;
}

int RateEquation::SignChanges() const {
    int changes = 0;
    for (std::size_t k = 1; k < runs_.size(); ++k) {
        changes += (runs_[k].amount > 0) != (runs_[k - 1].amount > 0);
    }
    return changes;
}

int RateEquation::LimitSign(bool towardHigh) const {
    if (runs_.empty()) {
        return 0;
    }
    if (rule_ == FractionRule::kCompound) {
        return SignOf(towardHigh ? runs_.front().amount : runs_.back().amount);
    }
    // With simple fractions, (1 + r)^−t / (1 + f·r) behaves as (1 + r)^−(t + 1) / f for a fraction
    // f > 0 as the rate rises, and as (1 + r)^−t / (1 − f) as it falls towards −100 %.
    double leading = 0;
    if (towardHigh) {
        const auto order = [](const Run& run, double fraction) {
            return run.start + (fraction > 0 ? 1 : 0);
        };
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (const Run& run : runs_) {
            least = std::min(least, order(run, fractions_[run.fraction]));
        }
        for (const Run& run : runs_) {
            const double fraction = fractions_[run.fraction];
            if (order(run, fraction) == least) {
                leading += fraction > 0 ? run.amount / fraction : run.amount;
            }
        }
    } else {
        std::int64_t last = 0;
        for (const Run& run : runs_) {
            last = std::max(last, EndOf(run));
        }
        for (const Run& run : runs_) {
            if (EndOf(run) == last) {
                leading += run.amount / (1 - fractions_[run.fraction]);
            }
        }
    }
    return SignOf(leading);
}

}  // namespace tavrino

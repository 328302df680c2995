#include "rate_equation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "large_array.h"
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
// is most often the one before. A loan's few values are looked for along the list; a hash map
// takes over only where there are more, as among a million flows.
template <class Value>
class ValueTable {
public:
    explicit ValueTable(std::vector<Value>& values) : values_(values) {}

    std::uint32_t IndexOf(Value value) {
        if (!values_.empty() && value == values_[last_]) {
            return last_;
        }
        if (values_.size() <= kListed) {
            const auto found = std::find(values_.begin(), values_.end(), value);
            last_ = static_cast<std::uint32_t>(found - values_.begin());
            if (found != values_.end()) {
                return last_;
            }
            values_.push_back(value);
            if (values_.size() <= kListed) {
                return last_;
            }
            for (std::uint32_t k = 0; k < values_.size(); ++k) {
                indices_.emplace(values_[k], k);
            }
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
    static constexpr std::size_t kListed = 16;

    std::vector<Value>& values_;
    std::unordered_map<Value, std::uint32_t> indices_;  // once there are more than kListed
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
    : runs_(MergedTerms(std::move(terms))), unitsPerPeriod_(unitsPerPeriod), rule_(rule) {
    // Runs are written over the terms they were joined from, never ahead of the one being read.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < runs_.size(); ++k) {
        const RateTerm term = runs_[k];
        if (kept == 0 || !Joined(runs_[kept - 1], term)) {
            runs_[kept++] = RunOf(term);
        }
    }
    runs_.resize(kept);
    Finish();
}

RateEquation::RateEquation(double unitsPerPeriod, FractionRule rule)
    : unitsPerPeriod_(unitsPerPeriod), rule_(rule) {}

void RateEquation::Reserve(std::size_t runs) {
    runs_.reserve(runs);
    PreferLargePages(runs_);
}

bool RateEquation::Joined(RateTerm& run, const RateTerm& term) {
    const std::int64_t gap = term.unit - EndOf(run);
    if (term.amount == run.amount && term.fraction == run.fraction && gap > 0 &&
        gap <= kLongestStep && (run.count == 1 || gap == run.step) &&
        (term.count == 1 || gap == term.step) && run.count + term.count <= kMostInRun) {
        run.step = gap;
        run.count += term.count;
        return true;
    }
    return false;
}

RateTerm RateEquation::RunOf(const RateTerm& term) {
    if (term.count > kMostInRun || term.step > kLongestStep) {
        throw LoanError("There are too many cash flows to find a rate for.");
    }
    return {.unit = term.unit,
            .fraction = term.fraction,
            .amount = term.amount,
            .count = term.count,
            .step = term.count > 1 ? term.step : 1};
}

bool RateEquation::Take(const RateTerm& term) {
    // As MergedTerms: nothing of nothing, equal times added together.
    if (term.amount == 0 || term.count < 1) {
        return true;
    }
    if (taken_) {
        if (InOrder(term, *taken_)) {
            return false;
        }
        if (taken_->count == 1 && term.count == 1 && taken_->unit == term.unit &&
            taken_->fraction == term.fraction) {
            taken_->amount += term.amount;
            return true;
        }
        JoinTaken();
    }
    taken_ = term;
    return true;
}

void RateEquation::JoinTaken() {
    if (taken_->amount != 0 && (runs_.empty() || !Joined(runs_.back(), *taken_))) {
        runs_.push_back(RunOf(*taken_));
    }
}

void RateEquation::Finish() {
    if (taken_) {
        JoinTaken();
        taken_.reset();
    }
    const std::size_t count = runs_.size();
    indices_.reserve(count);
    PreferLargePages(indices_);
    indices_.resize(count);
    ValueTable<double> fractions(fractions_);
    ValueTable<std::int64_t> gaps(gaps_);
    for (std::size_t k = 0; k < count; ++k) {
        RunIndices& indices = indices_[k];
        indices.fraction = fractions.IndexOf(runs_[k].fraction);
        indices.startGap = k + 1 < count ? gaps.IndexOf(runs_[k + 1].unit - runs_[k].unit) : 0;
        indices.endGap = k > 0 ? gaps.IndexOf(EndOf(runs_[k]) - EndOf(runs_[k - 1])) : 0;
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
    if (rule_ == FractionRule::kCompound) {
        for (std::size_t k = 0; k < fractions_.size(); ++k) {
            fractionWeights_[k] = fractions_[k] == 0 ? 1 : std::exp(-x * fractions_[k]);
        }
    } else if (fractions_.size() > 1 || fractions_.front() != 0) {
        const double growth = std::expm1(x);  // r
        for (std::size_t k = 0; k < fractions_.size(); ++k) {
            fractionWeights_[k] = 1 / (1 + fractions_[k] * growth);
        }
    } else {
        // Whole unit-periods only, as a loan with a regular first period has them.
        fractionWeights_.front() = 1;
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
    const auto add = [&](std::size_t k) {
        const RateTerm& run = runs_[k];
        const double steps =
            run.count == 1
                ? 1.0
                : GeometricSum((positive ? -lambda : lambda) * static_cast<double>(run.step),
                               run.count);
        const double value = run.amount * fractionWeights_[indices_[k].fraction] * steps;
        const double plus = std::max(value, 0.0);
        const double minus = std::max(-value, 0.0);
        sums[kPlus] += plus;
        sums[kMinus] += minus;
        if constexpr (kSlopes) {
            const double fraction = fractions_[indices_[k].fraction];
            const double early = static_cast<double>(run.unit) / unitsPerPeriod_ + fraction;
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
        add(runs_.size() - 1);
        for (std::size_t k = runs_.size() - 1; k-- > 0;) {
            scale(gapWeights_[indices_[k].startGap]);
            add(k);
        }
        logScale = -lambda * static_cast<double>(runs_.front().unit);
    } else {
        add(0);
        for (std::size_t k = 1; k < runs_.size(); ++k) {
            scale(gapWeights_[indices_[k].endGap]);
            add(k);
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
        const auto order = [](const RateTerm& run, double fraction) {
            return run.unit + (fraction > 0 ? 1 : 0);
        };
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        for (const RateTerm& run : runs_) {
            least = std::min(least, order(run, run.fraction));
        }
        for (const RateTerm& run : runs_) {
            const double fraction = run.fraction;
            if (order(run, fraction) == least) {
                leading += fraction > 0 ? run.amount / fraction : run.amount;
            }
        }
    } else {
        std::int64_t last = 0;
        for (const RateTerm& run : runs_) {
            last = std::max(last, EndOf(run));
        }
        for (const RateTerm& run : runs_) {
            if (EndOf(run) == last) {
                leading += run.amount / (1 - run.fraction);
            }
        }
    }
    return SignOf(leading);
}

}  // namespace tavrino

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tavrino {

// How the part of a unit that a term falls past its whole units is discounted.
enum class FractionRule : std::uint8_t {
    kCompound,  // by (1 + r)^−fraction, the fraction counted in rate periods (EU APRC)
    kSimple,    // by 1 / (1 + fraction·r), the unit being the rate period (US APR, Appendix J)
};

// Amounts that fall `unit` whole units and `fraction` after the start of the flows: `count` equal
// amounts, `step` units apart (count 1: a single amount).
struct RateTerm {
    std::int64_t unit = 0;
    double fraction = 0;
    double amount = 0;
    std::int64_t count = 1;
    std::int64_t step = 1;
};

// The value of the equation at a rate: the sums of the positive and of the negative terms (the
// latter as a positive number), both multiplied by e^−logScale to keep them within range. Their
// difference has the sign of the equation.
struct EquationValue {
    // With compound fractions, the sums of each kind of term weighted by its time in rate periods,
    // which make the slope of the equation in x: at least the least, at most the most (they differ
    // for runs), scaled as the sums are. The negative terms make it rise, the positive ones fall.
    struct Slopes {
        double risingLeast = 0;
        double risingMost = 0;
        double fallingLeast = 0;
        double fallingMost = 0;
    };

    double positive = 0;
    double negative = 0;
    double logScale = 0;
    std::optional<Slopes> slopes = std::nullopt;

    double Difference() const { return positive - negative; }
    // The logarithm of a sum of this value as it is, before the scaling.
    double LogPositive() const;
    double LogNegative() const;
    double LogOf(double sum) const;
};

// The equation that a rate r of dated flows solves: Σ amount·w(r) = 0, where a term `unit` whole
// units and `fraction` after the start weighs
//
//     w(r) = (1 + r)^−(unit / unitsPerPeriod) · (1 + r)^−fraction    (compound fractions)
//     w(r) = (1 + r)^−unit / (1 + fraction·r)                          (simple fractions)
//
// r being the rate per rate period: a year (12 months, 52 weeks or 365 days to it) or, with
// simple fractions, the unit itself. It is worked out in x = ln(1 + r), which maps the rates above
// −100 % onto all numbers.
//
// Every weight falls as the rate rises, and the weight of a later term falls faster than that of
// an earlier one, provided a fraction is less than one unit: the terms are in order of time when
// ordered by unit and fraction. That is what bounds the number of rates by the changes of sign
// (Descartes' rule of signs for sums of exponentials, and for the weights of simple fractions,
// whose ratios are monotonic in the same order).
//
// Terms of one unit and fraction are added together; runs of equal amounts at equal steps are
// joined, and each run is summed in closed form, so that a loan of equal payments takes the same
// time whatever its length. The runs that terms give must not interleave. Evaluation keeps tables
// in the object: an equation is for one thread at a time.
class RateEquation {
public:
    RateEquation(std::vector<RateTerm> terms, double unitsPerPeriod, FractionRule rule);

    // The equation of the terms that `forEachTerm(take)` hands to `take` one by one. Terms in order
    // of time are joined as they come, without a list of them all (a million flows would take a
    // second copy of them); out of order, they are gathered and sorted as the list is. Room is made
    // for `expectedTerms` at once.
    template <class ForEachTerm>
    static RateEquation OfTerms(const ForEachTerm& forEachTerm, std::size_t expectedTerms,
                                double unitsPerPeriod, FractionRule rule);

    // The sums at x = ln(1 + r).
    EquationValue At(double x);
    // The same with the slopes, where the fractions are compound (the weights of simple fractions,
    // times their times, need not fall as the rate rises).
    EquationValue WithSlopesAt(double x);

    bool Empty() const { return runs_.empty(); }
    // The runs the terms were joined into: what an evaluation takes time by.
    std::size_t RunCount() const { return runs_.size(); }

    // The changes of sign between terms in order of time.
    int SignChanges() const;

    // The sign the equation tends to as the rate rises without bound (towardHigh) or falls towards
    // −100 %; 0 where the leading terms cancel.
    int LimitSign(bool towardHigh) const;

private:
    // Where a run's fraction and the gaps to its neighbours are found.
    struct RunIndices {
        std::uint32_t fraction;  // in fractions_
        std::uint32_t startGap;  // in gaps_: the start of the next run less this one's
        std::uint32_t endGap;    // in gaps_: this run's end less the previous run's
    };

    static std::int64_t EndOf(const RateTerm& run) { return run.unit + run.step * (run.count - 1); }
    // Joins `term` to `run` where it goes on at the same step with the same amount.
    static bool Joined(RateTerm& run, const RateTerm& term);
    // A run of its own of a term. Fails with LoanError where it does not fit a run.
    static RateTerm RunOf(const RateTerm& term);

    RateEquation(double unitsPerPeriod, FractionRule rule);
    // Room for `runs` runs, so that taking terms does not move them.
    void Reserve(std::size_t runs);
    // Takes the next term in order of time, those of one unit and fraction added together before
    // they are joined; false, taking nothing, for a term out of order.
    bool Take(const RateTerm& term);
    // Joins the term taken last to the last run, or starts a run with it; one of nothing goes.
    void JoinTaken();
    // Joins the last term taken and finds the fractions and gaps of the runs.
    void Finish();

    template <bool kSlopes>
    EquationValue Evaluate(double x);

    // The runs, each starting at its unit, joined in the memory of the terms they were given as:
    // a million flows that form no runs take no second copy of them.
    std::vector<RateTerm> runs_;
    std::vector<RunIndices> indices_;  // by run
    std::optional<RateTerm> taken_;    // while terms are taken: the last, not yet joined
    std::vector<double> fractions_;    // the different fractions
    std::vector<std::int64_t> gaps_;   // the different gaps between runs
    double unitsPerPeriod_;
    FractionRule rule_;
    // Worked out again at each rate.
    std::vector<double> fractionWeights_;
    std::vector<double> gapWeights_;
};

template <class ForEachTerm>
RateEquation RateEquation::OfTerms(const ForEachTerm& forEachTerm, std::size_t expectedTerms,
                                   double unitsPerPeriod, FractionRule rule) {
    RateEquation equation(unitsPerPeriod, rule);
    equation.Reserve(expectedTerms);
    bool inOrder = true;
    forEachTerm([&](const RateTerm& term) { inOrder = inOrder && equation.Take(term); });
    if (inOrder) {
        equation.Finish();
        return equation;
    }
    std::vector<RateTerm> terms;
    terms.reserve(expectedTerms);
    forEachTerm([&terms](const RateTerm& term) { terms.push_back(term); });
    return RateEquation(std::move(terms), unitsPerPeriod, rule);
}

}  // namespace tavrino

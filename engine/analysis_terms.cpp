/*
 * Turns a LoanState and AnalysisInputs into AnalysisTerms for either Money type, and rejects with
 * LoanError every input the build cannot take. CheckedTerms converts each amount through AmountOf,
 * which rounds it to cents or only checks that it is a number. It then checks periods, merges the
 * one-offs of a period into one entry and sorts the rate changes, refusing two in one period. For
 * whole cents it finally bounds the largest interest and the extras, so the build needs no
 * overflow test in each period. ExtraAt's binary search depends on the sorted, merged one-offs
 * CheckedTerms leaves.
 */
#include "analysis_terms.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "analysis_schedule.h"
#include "loan_error.h"
#include "number_text.h"
#include "whole_cents.h"

namespace tavrino {

namespace {

std::string PeriodText(std::int64_t period) {
    return std::to_string(period);
}

// `what` as a view: most amounts are checked on their way through, and their words are needed
// only when they fail.
void RequireFinite(double value, std::string_view what) {
    if (!std::isfinite(value)) {
        throw LoanError(std::string(what) + " is not a number.");
    }
}

// a + b, where each is an amount that passed Amount().
template <class Money>
Money SumOfAmounts(Money a, Money b, const std::string& what) {
    // Each addend already passed AmountOf, so it is far inside the int64 range and the sum is
    // tested only after it is formed.
    const Money sum = a + b;
    if constexpr (std::is_same_v<Money, std::int64_t>) {
        if (sum >= kMaxCents) {
            throw LoanError(what + " are too large together to count in whole cents.");
        }
    } else {
        // For doubles the only failure is a sum that overflows to infinity.
        RequireFinite(sum, what);
    }
    return sum;
}

void RequirePeriod(std::int64_t period, std::int64_t n, const std::string& what) {
    if (period < 1 || period > n) {
        throw LoanError(what + " lies outside the loan's periods 1 to " + PeriodText(n) + ".");
    }
}

// In whole cents every sum is an exact 64-bit integer. Balances stay between the future and the
// present balance (a payment below the interest stops the build), so each period's interest is at
// most the larger of the two times the largest rate: bounding that, and its sum over all periods,
// keeps every figure of the build within range without a test in each period.
void RequireCentsSumsInRange(const AnalysisTerms<std::int64_t>& terms) {
    // fabs, because negative rates pass the checks and the bound is on size alone.
    double largestRate = std::fabs(terms.RatePerPeriod(terms.annualRate));
    for (const RateChange& change : terms.rateChanges) {
        largestRate = std::max(largestRate, std::fabs(terms.RatePerPeriod(change.annualRate)));
    }
    const double largestBalance = std::max(std::fabs(static_cast<double>(terms.presentBalance)),
                                           std::fabs(static_cast<double>(terms.futureBalance)));
    const double periods = static_cast<double>(terms.periods);
    // The regular extra counted as if paid every period, a bound that holds whatever
    // extraFromPeriod is; summed in double so that the product itself cannot overflow.
    double extras = static_cast<double>(terms.extraPayment) * periods;
    for (const auto& oneOff : terms.oneOffExtras) {
        extras += static_cast<double>(oneOff.amount);
    }
    // One period's interest must stay within the amounts whole cents can count.
    constexpr double kRoom = 0x1p61;
    // Example: 10^12 cents at 1 % a period gives 10^10 cents of interest, well under the first
    // limit; over 10^6 periods that is about 10^16, under 2^61 (about 2.3·10^18).
    if (largestBalance * largestRate >= static_cast<double>(kMaxCents) - 1 ||
        periods * (largestBalance * largestRate + 1) >= kRoom || extras >= kRoom) {
        throw LoanError(
            "The interest or the extra payments of this loan are too large to count in whole "
            "cents.");
    }
}

}  // namespace

// The rounding and its failures come from ToCents.
template <>
std::int64_t AmountOf<std::int64_t>(double value, std::string_view what) {
    return ToCents(value, what);
}

template <>
double AmountOf<double>(double value, std::string_view what) {
    RequireFinite(value, what);
    return value;
}

template <class Money>
Money AnalysisTerms<Money>::ExtraAt(std::int64_t period) const {
    // The regular extra runs from extraFromPeriod to the end; with extraFromPeriod 12, period 11
    // gets none and period 12 gets it.
    Money extra = period >= extraFromPeriod ? extraPayment : Money{0};
    // Needs oneOffExtras sorted by period with one entry a period, as CheckedTerms leaves them.
    const auto oneOff = std::lower_bound(
        oneOffExtras.begin(), oneOffExtras.end(), period,
        [](const PeriodAmount& entry, std::int64_t wanted) { return entry.period < wanted; });
    if (oneOff != oneOffExtras.end() && oneOff->period == period) {
        extra += oneOff->amount;
    }
    return extra;
}

template <class Money>
AnalysisTerms<Money> CheckedTerms(const LoanState& loan, const AnalysisInputs& inputs) {
    const std::int64_t n = loan.n;
    if (n < 1) {
        throw LoanError("The loan has no periods to pay: the number of periods must be 1 or more.");
    }
    if (n > AnalysisSchedule::kPeriodCapacity) {
        throw LoanError(
            "The loan has more than " +
            PictureText(static_cast<double>(AnalysisSchedule::kPeriodCapacity), "#,###") +
            " periods: too many to analyse.");
    }
    // The rate stays a double for both Money types, so it is only checked for being a number.
    RequireFinite(loan.i, "The interest rate");

    // Braced initializers run in order, so the first amount to fail is the one named. Any UpFront
    // other than 1 means payments in arrears.
    AnalysisTerms<Money> terms{
        .presentBalance = AmountOf<Money>(loan.PV, "The present balance"),
        .futureBalance = AmountOf<Money>(loan.FV, "The future balance"),
        .payment = AmountOf<Money>(loan.pmt, "The payment"),
        .annualRate = loan.i,
        .periods = n,
        .periodsPerYear = loan.PeriodsPerYear,
        .upFront = loan.UpFront == 1,
        .extraPayment = AmountOf<Money>(inputs.extraPayment, "The extra payment"),
        .extraFromPeriod = inputs.extraFromPeriod,
        .oneOffExtras = {},
        .rateChanges = {},
    };
    // Equal balances pass: the balance need not fall, as in an interest-only loan.
    if (terms.futureBalance > terms.presentBalance) {
        throw LoanError(
            "The future balance is above the present balance: there is nothing to repay.");
    }
    if (terms.extraPayment < 0) {
        throw LoanError("The extra payment cannot be negative.");
    }
    // extraFromPeriod is checked only when there is a regular extra; with none, ExtraAt adds 0
    // whatever its value.
    if (terms.extraPayment > 0) {
        RequirePeriod(
            inputs.extraFromPeriod, n,
            "The first period of the extra payment, " + PeriodText(inputs.extraFromPeriod) + ",");
    }

    for (const OneOffExtra& oneOff : inputs.oneOffExtras) {
        const std::string what = "The one-off payment at period " + PeriodText(oneOff.period);
        RequirePeriod(oneOff.period, n, what);
        const Money amount = AmountOf<Money>(oneOff.amount, what);
        if (amount < 0) {
            throw LoanError(what + " cannot be negative.");
        }
        // Zero one-offs are dropped, so HasExtras sees only real ones.
        if (amount > 0) {
            terms.oneOffExtras.push_back({oneOff.period, amount});
        }
    }
    std::sort(terms.oneOffExtras.begin(), terms.oneOffExtras.end(),
              [](const auto& a, const auto& b) { return a.period < b.period; });
    // Several one-offs in one period are paid together.
    auto& oneOffs = terms.oneOffExtras;
    std::size_t kept = 0;
    // Compacts in place, with kept counting the merged entries: periods 3, 3, 5 with 100, 50, 20
    // become (3, 150) and (5, 20).
    for (std::size_t k = 0; k < oneOffs.size(); ++k) {
        if (kept > 0 && oneOffs[kept - 1].period == oneOffs[k].period) {
            oneOffs[kept - 1].amount =
                SumOfAmounts(oneOffs[kept - 1].amount, oneOffs[k].amount,
                             "The one-off payments at period " + PeriodText(oneOffs[k].period));
        } else {
            oneOffs[kept++] = oneOffs[k];
        }
    }
    oneOffs.resize(kept);

    terms.rateChanges = inputs.rateChanges;
    auto& changes = terms.rateChanges;
    // Sorted first, so two changes in one period sit side by side and the test against the
    // previous entry finds them.
    std::sort(changes.begin(), changes.end(),
              [](const RateChange& a, const RateChange& b) { return a.fromPeriod < b.fromPeriod; });
    for (std::size_t k = 0; k < changes.size(); ++k) {
        const std::string what = "The rate change at period " + PeriodText(changes[k].fromPeriod);
        RequirePeriod(changes[k].fromPeriod, n, what);
        RequireFinite(changes[k].annualRate,
                      "The new rate at period " + PeriodText(changes[k].fromPeriod));
        if (k > 0 && changes[k - 1].fromPeriod == changes[k].fromPeriod) {
            throw LoanError("There are two rate changes at period " +
                            PeriodText(changes[k].fromPeriod) + ".");
        }
    }

    // Only once every amount is final, because the bound uses the merged one-offs and every rate.
    if constexpr (std::is_same_v<Money, std::int64_t>) {
        RequireCentsSumsInRange(terms);
    }
    return terms;
}

// The templates are defined only in this file, so both Money types are instantiated here.
template struct AnalysisTerms<std::int64_t>;
template struct AnalysisTerms<double>;
template AnalysisTerms<std::int64_t> CheckedTerms(const LoanState&, const AnalysisInputs&);
template AnalysisTerms<double> CheckedTerms(const LoanState&, const AnalysisInputs&);

}  // namespace tavrino

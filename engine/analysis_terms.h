#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis_inputs.h"
#include "loan_state.h"
#include "whole_cents.h"

namespace tavrino {

// The loan and the analysis inputs checked and put in the form the schedule is built from: money
// in whole cents (Money = std::int64_t) or as plain doubles (Money = double), extras and rate
// changes ordered by period with at most one entry a period.
template <class Money>
struct AnalysisTerms {
    struct PeriodAmount {
        std::int64_t period;
        Money amount;
    };

    Money presentBalance;
    Money futureBalance;
    Money payment;      // the loan's own, until the first rate change
    double annualRate;  // the loan's own, in percent
    std::int64_t periods;
    std::int16_t periodsPerYear;
    bool upFront;
    Money extraPayment;
    std::int64_t extraFromPeriod;
    std::vector<PeriodAmount> oneOffExtras;  // the amounts of one period added together
    std::vector<RateChange> rateChanges;

    double RatePerPeriod(double rate) const {
        return (rate / static_cast<double>(periodsPerYear)) / 100;
    }

    bool HasExtras() const { return extraPayment > 0 || !oneOffExtras.empty(); }

    // Every extra paid in a period: the regular one and the one-offs.
    Money ExtraAt(std::int64_t period) const;
};

// An amount of money of the build as a plain number: cents become currency units.
inline double MoneyValue(std::int64_t cents) {
    return FromCents(cents);
}
inline double MoneyValue(double amount) {
    return amount;
}

// `value` as Money: rounded to whole cents, or as it is. Fails with LoanError, naming `what`, for a
// value that is not a number or too large for whole cents.
template <class Money>
Money AmountOf(double value, std::string_view what);

// Fails with LoanError, in words for the user, for a loan that cannot be analysed: no periods,
// more than AnalysisSchedule::kPeriodCapacity, a future balance above the present one, an amount
// that is not a number (or too large for whole cents), a negative extra, or a period outside
// 1 to n.
template <class Money>
AnalysisTerms<Money> CheckedTerms(const LoanState& loan, const AnalysisInputs& inputs);

}  // namespace tavrino

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "period_step.h"
#include "whole_cents.h"

namespace tavrino {

// The rules of one period of the analysis, in whole cents (Money = std::int64_t) or in plain
// doubles (Money = double).

template <class Money>
constexpr bool kWholeCents = std::is_same_v<Money, std::int64_t>;

// The build works in doubles: whole cents are whole numbers below 2^53 there, held exactly, so a
// period needs no conversion between integers and doubles on the way to the next one.

template <class Money>
double InterestOnBalance(double balance, double rate) {
    if constexpr (kWholeCents<Money>) {
        return RoundHalfAwayFromZero(balance * rate);
    } else {
        return PlainInterest(balance, rate);
    }
}

template <class Money>
Money PeriodInterest(Money balance, double rate) {
    return static_cast<Money>(InterestOnBalance<Money>(static_cast<double>(balance), rate));
}

// True when paying `payment` takes a balance that has not yet fallen below the lowest balance
// allowed (`futureBalance`, or up front in whole cents a little less) down to it or further: then
// only what reaches it is paid.
template <class Number>
bool ReachesFutureBalance(Number before, Number interest, Number payment, Number futureBalance) {
    return before >= futureBalance && payment >= (before - futureBalance) + interest;
}

// The lowest balance an up-front payment may leave: the least that still grows to the future
// balance with the interest of the period it runs on. Interest rounds to whole cents, so growth
// may step past the future balance by a cent; the balance then ends on it with a cent less.
template <class Money>
Money LowestBalanceGrowingTo(Money futureBalance, double rate) {
    const auto grown = [rate](Money balance) { return balance + PeriodInterest(balance, rate); };
    auto balance = static_cast<Money>(std::floor(static_cast<double>(futureBalance) / (1 + rate)));
    while (grown(balance) < futureBalance) {
        ++balance;
    }
    while (grown(balance - 1) >= futureBalance) {
        --balance;
    }
    return balance;
}

// A payment below the interest lets the balance grow. Without whole cents, shortfalls under half a
// cent are float residue, as in the solved payment of an interest-only loan.
template <class Money>
bool ShortOfInterest(double payment, double interest) {
    if constexpr (kWholeCents<Money>) {
        return payment < interest;
    } else {
        return interest - payment >= 0.005;
    }
}

template <class Money>
double BalanceAfter(double before, double payment, double interest) {
    if constexpr (kWholeCents<Money>) {
        // Exact either way; this way the subtraction need not wait for the interest.
        return (before - payment) + interest;
    } else {
        return PlainBalanceAfter(before, payment, interest);
    }
}

// The period's extras as far as they were paid: none of a payment cut below the scheduled one.
template <class Money>
Money ExtraPaid(Money payment, Money scheduled, Money extras) {
    return std::clamp(payment - scheduled, Money{0}, extras);
}

}  // namespace tavrino

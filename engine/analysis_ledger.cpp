#include "analysis_ledger.h"

#include <algorithm>

#include "period_rules.h"

namespace tavrino {

template <class Money>
auto AnalysisSchedule::Ledger<Money>::SpanOf(std::int64_t k) const -> const Span& {
    const auto after = std::upper_bound(
        moneySpans.begin(), moneySpans.end(), k,
        [](std::int64_t period, const Span& span) { return period < span.firstPeriod; });
    return *(after - 1);
}

template <class Money>
Money AnalysisSchedule::Ledger<Money>::BalanceBefore(std::int64_t k) const {
    return k == 1 ? terms.presentBalance : balances[k - 2];
}

template <class Money>
Money AnalysisSchedule::Ledger<Money>::InterestOf(std::int64_t k, Money before, double rate) const {
    return k == 1 && terms.upFront ? Money{0} : PeriodInterest(before, rate);
}

template <class Money>
AnalysisRow AnalysisSchedule::Ledger<Money>::RowAt(std::int64_t k) const {
    if constexpr (!kWholeCents<Money>) {
        if (k == count) {
            return lastRow;
        }
    }
    const Span& span = SpanOf(k);
    const Money before = BalanceBefore(k);
    Money interest = InterestOf(k, before, span.rate);
    const Money extras = terms.ExtraAt(k);
    Money payment = 0;
    Money extra = extras;
    Money principal = 0;
    if constexpr (kWholeCents<Money>) {
        // Exact in whole cents, whatever rule set the payment.
        if (k == count) {
            interest += lastCarried;
        }
        principal = before - balances[k - 1];
        payment = interest + principal;
        extra = ExtraPaid(payment, span.payment, extras);
    } else {
        payment = span.payment + extras;
        if (terms.HasExtras() &&
            ReachesFutureBalance(before, interest, payment, terms.futureBalance)) {
            principal = before - terms.futureBalance;
            payment = interest + principal;
            extra = ExtraPaid(payment, span.payment, extras);
        } else {
            principal = PlainPrincipal(payment, interest);
        }
    }
    return {.period = k,
            .date = {},
            .payment = MoneyValue(payment),
            .extra = MoneyValue(extra),
            .interest = MoneyValue(interest),
            .principal = MoneyValue(principal),
            .balance = MoneyValue(balances[k - 1])};
}

template <class Money>
double AnalysisSchedule::Ledger<Money>::BalanceAfter(std::int64_t k) const {
    return MoneyValue(k == 0 ? terms.presentBalance : balances[k - 1]);
}

template <class Money>
PeriodTotals AnalysisSchedule::Ledger<Money>::TotalsOf(std::int64_t first,
                                                       std::int64_t last) const {
    Money interest = 0;
    std::int64_t k = first;
    // Without whole cents the last row may have been rewritten; its figures are kept.
    const std::int64_t recurrenceEnd = !kWholeCents<Money> && last == count ? last - 1 : last;
    if (k == 1 && k <= recurrenceEnd) {
        interest += InterestOf(1, terms.presentBalance, SpanOf(1).rate);
        ++k;
    }
    while (k <= recurrenceEnd) {
        // A stretch of one rate: the interest of each period from the balance before it.
        const auto next = std::upper_bound(
            moneySpans.begin(), moneySpans.end(), k,
            [](std::int64_t period, const Span& span) { return period < span.firstPeriod; });
        const double rate = (next - 1)->rate;
        const std::int64_t end = next == moneySpans.end()
                                     ? recurrenceEnd
                                     : std::min(recurrenceEnd, next->firstPeriod - 1);
        const Money* before = balances.get() + (k - 2);
        Money sum = 0;
        for (std::int64_t periods = end - k + 1; periods > 0; --periods) {
            sum += PeriodInterest(*before++, rate);
        }
        interest += sum;
        k = end + 1;
    }
    if constexpr (!kWholeCents<Money>) {
        if (recurrenceEnd < last) {
            interest += lastRow.interest;
        }
    } else if (last == count) {
        interest += lastCarried;
    }
    const Money principal = BalanceBefore(first) - balances[last - 1];
    return {.payments = last - first + 1,
            .paid = MoneyValue(interest + principal),
            .interest = MoneyValue(interest),
            .principal = MoneyValue(principal),
            .balance = MoneyValue(balances[last - 1])};
}

template struct AnalysisSchedule::Ledger<std::int64_t>;
template struct AnalysisSchedule::Ledger<double>;

}  // namespace tavrino

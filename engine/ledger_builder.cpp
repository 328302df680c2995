#include "ledger_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>

#include "analysis_terms.h"
#include "loan_error.h"
#include "number_text.h"
#include "payment_terms.h"
#include "period_rules.h"
#include "solve.h"

namespace tavrino {

namespace {

constexpr std::int64_t kPeriodsBetweenReports = 1 << 16;

}  // namespace

template <class Money>
LedgerBuilder<Money>::LedgerBuilder(std::shared_ptr<Ledger> ledger, const WorkControl& control,
                                    int keptEveryLog2)
    : ledger_(std::move(ledger)),
      terms_(ledger_->terms),
      control_(control),
      keptEveryLog2_(keptEveryLog2),
      balance_(terms_.presentBalance),
      rate_(terms_.RatePerPeriod(terms_.annualRate)),
      scheduled_(terms_.payment),
      floor_(LowestBalance()),
      capEveryPeriod_(kWholeCents<Money> || terms_.HasExtras()) {}

template <class Money>
auto LedgerBuilder<Money>::Run(const LoanState& loan, const AnalysisInputs& inputs,
                               const WorkControl& control) -> std::shared_ptr<const Ledger> {
    return LedgerBuilder(NewLedger(loan, inputs), control, 0).Build();
}

template <class Money>
AnalysisOutline LedgerBuilder<Money>::Outline(const LoanState& loan, const AnalysisInputs& inputs,
                                              std::int64_t maxPoints, const WorkControl& control) {
    auto ledger = NewLedger(loan, inputs);
    // The fewest kept balances that still give up to maxPoints − 1 points after period 0.
    int log2 = 0;
    while (((ledger->terms.periods - 1) >> log2) + 1 > std::max<std::int64_t>(maxPoints - 1, 1)) {
        ++log2;
    }
    const auto built = LedgerBuilder(std::move(ledger), control, log2).Build();
    AnalysisOutline outline{.totals = built->totals,
                            .payoffDate = built->calendar.DateOf(built->count),
                            .balanceCurve = {},
                            .firstPayment = built->spans.front().payment};
    const PaymentCalendar& calendar = built->calendar;
    outline.balanceCurve.push_back(
        {0, calendar.DateOf(0), MoneyValue(built->terms.presentBalance)});
    for (std::int64_t kept = 0; kept <= (built->count - 1) >> log2; ++kept) {
        const std::int64_t period = std::min((kept + 1) << log2, built->count);
        outline.balanceCurve.push_back(
            {period, calendar.DateOf(period), MoneyValue(built->balances[kept])});
    }
    return outline;
}

template <class Money>
auto LedgerBuilder<Money>::NewLedger(const LoanState& loan, const AnalysisInputs& inputs)
    -> std::shared_ptr<Ledger> {
    // The calendar is checked first: a bad date is the plainest thing to tell.
    const PaymentCalendar calendar(inputs.firstPaymentDate, loan.PeriodsPerYear);
    return std::make_shared<Ledger>(CheckedTerms<Money>(loan, inputs), calendar);
}

template <class Money>
auto LedgerBuilder<Money>::Build() -> std::shared_ptr<const Ledger> {
    try {
        ledger_->balances = std::make_unique_for_overwrite<Money[]>(
            static_cast<std::size_t>(((terms_.periods - 1) >> keptEveryLog2_) + 1));
    } catch (const std::bad_alloc&) {
        throw LoanError("The schedule does not fit in the memory available.");
    }
    out_ = ledger_->balances.get();
    AddSpan(1, terms_.annualRate);

    const std::int64_t n = terms_.periods;
    std::int64_t k = 1;
    for (;;) {
        if (nextChange_ < terms_.rateChanges.size() &&
            terms_.rateChanges[nextChange_].fromPeriod == k) {
            ChangeRate(k, terms_.rateChanges[nextChange_++].annualRate);
        }
        if (k % kPeriodsBetweenReports == 0) {
            Report(k);
        }
        if (k == n) {
            PayLastPeriod(k);
            return Finish(k);
        }
        if (RunOfPeriods(k)) {
            return Finish(k);
        }
    }
}

// Pays the periods from k up to the next event; k ends on the first period not paid, or on the
// last period of the loan when that came first (then the answer is true).
template <class Money>
bool LedgerBuilder<Money>::RunOfPeriods(std::int64_t& k) {
    const Stretch run = NextStretch(k);
    k = PayWhileFalling(k, run);
    if (k == run.end) {
        return false;
    }
    if (PayStoppingPeriod(k, run)) {
        return true;
    }
    ++k;
    return false;
}

// The periods from k that share a rate, a payment and extras: up to the next rate change, start of
// the regular extra, one-off or progress report. A one-off due in period k is taken up here.
template <class Money>
auto LedgerBuilder<Money>::NextStretch(std::int64_t k) -> Stretch {
    std::int64_t end =
        std::min(terms_.periods, (k / kPeriodsBetweenReports + 1) * kPeriodsBetweenReports);
    if (nextChange_ < terms_.rateChanges.size()) {
        end = std::min(end, terms_.rateChanges[nextChange_].fromPeriod);
    }
    Money extra = 0;
    if (k < terms_.extraFromPeriod) {
        end = std::min(end, terms_.extraFromPeriod);
    } else {
        extra = terms_.extraPayment;
    }
    const auto& oneOffs = terms_.oneOffExtras;
    if (nextOneOff_ < oneOffs.size()) {
        if (oneOffs[nextOneOff_].period == k) {
            extra += oneOffs[nextOneOff_++].amount;
            end = k + 1;
        } else {
            end = std::min(end, oneOffs[nextOneOff_].period);
        }
    }
    const bool interestFree = k == 1 && terms_.upFront;
    if (interestFree) {
        end = k + 1;
    }
    return {.end = end, .extra = extra, .interestFree = interestFree};
}

// Pays the periods of the run from k while each leaves more than the lowest balance and covers its
// interest; the answer is the first period not paid, the run's end when all were.
template <class Money>
std::int64_t LedgerBuilder<Money>::PayWhileFalling(std::int64_t k, const Stretch& run) {
    // Locals, so that the stores into the rows cannot be taken to change them. A payment
    // beyond 2^53 cents may round as a double, but then it clears the balance all the same.
    const Money extra = run.extra;
    const bool interestFree = run.interestFree;
    const std::int64_t end = run.end;
    const Money payment = scheduled_ + extra;
    const double paymentValue = static_cast<double>(payment);
    const double floor = static_cast<double>(floor_);
    const double rate = rate_;
    const bool capEveryPeriod = capEveryPeriod_;
    Money* const out = out_;
    const int keptEveryLog2 = keptEveryLog2_;
    double balance = static_cast<double>(balance_);
    Money paidSum = paidSum_;
    Money interestSum = interestSum_;
    Money extraSum = extraSum_;
    for (; k < end; ++k) {
        const double interest = interestFree ? 0.0 : InterestOnBalance<Money>(balance, rate);
        if ((capEveryPeriod && ReachesFutureBalance(balance, interest, paymentValue, floor)) ||
            ShortOfInterest<Money>(paymentValue, interest)) {
            break;
        }
        balance = BalanceAfter<Money>(balance, paymentValue, interest);
        out[(k - 1) >> keptEveryLog2] = static_cast<Money>(balance);
        paidSum = paidSum + payment;
        interestSum = interestSum + static_cast<Money>(interest);
        extraSum = extraSum + extra;
    }
    balance_ = static_cast<Money>(balance);
    paidSum_ = paidSum;
    interestSum_ = interestSum;
    extraSum_ = extraSum;
    return k;
}

// Period k stopped the run before its end: it reaches the lowest balance, or it falls short of
// its interest and the build fails. True when it is the last period.
template <class Money>
bool LedgerBuilder<Money>::PayStoppingPeriod(std::int64_t k, const Stretch& run) {
    const Money payment = scheduled_ + run.extra;
    const Money interest = run.interestFree ? Money{0} : PeriodInterest(balance_, rate_);
    if (!capEveryPeriod_ || !ReachesFutureBalance(balance_, interest, payment, floor_)) {
        FailShortOfInterest(k, payment, interest);
    }
    return PayToFutureBalance(k, interest, run.extra);
}

// Period k pays what brings the balance down to the lowest it may leave; it is the last unless
// the balance was there already (an interest-only loan).
template <class Money>
bool LedgerBuilder<Money>::PayToFutureBalance(std::int64_t k, Money interest, Money extra) {
    if (!StillFalling(interest)) {
        const Money payment = interest + (balance_ - floor_);
        Record(k, payment, ExtraPaid(payment, scheduled_, extra), interest, balance_ - floor_,
               floor_);
        return false;
    }
    PayOff(k, interest, extra);
    return true;
}

// Period k, the last, leaves the lowest balance; its row ends on the future balance, as the
// amortization schedule's last row does: up front its interest includes what that balance
// runs up by the end of the period.
template <class Money>
void LedgerBuilder<Money>::PayOff(std::int64_t k, Money interest, Money extra) {
    const Money payment = interest + (balance_ - floor_);
    const Money carried = terms_.futureBalance - floor_;
    ledger_->lastCarried = carried;
    Record(k, payment, ExtraPaid(payment, scheduled_, extra), interest + carried,
           balance_ - terms_.futureBalance, terms_.futureBalance);
}

// False when the balance owed in the period (its interest included) is where the lowest
// balance grows back to: an interest-only loan, which pays its interest and goes on.
template <class Money>
bool LedgerBuilder<Money>::StillFalling(Money interest) const {
    if constexpr (kWholeCents<Money>) {
        if (terms_.upFront) {
            return balance_ + interest > floor_ + PeriodInterest(floor_, rate_);
        }
    }
    return balance_ > floor_;
}

// The lowest balance a payment may leave. In arrears it is the future balance; up front the
// balance still runs up the interest of the period after the payment, so in whole cents it is
// the least that grows to the future balance by the period's end. (Without whole cents the
// last row is rewritten instead, as in the amortization schedule.)
template <class Money>
Money LedgerBuilder<Money>::LowestBalance() const {
    if constexpr (kWholeCents<Money>) {
        if (terms_.upFront) {
            return LowestBalanceGrowingTo(terms_.futureBalance, rate_);
        }
    }
    return terms_.futureBalance;
}

template <class Money>
void LedgerBuilder<Money>::PayLastPeriod(std::int64_t k) {
    const Money extra = terms_.ExtraAt(k);
    const bool interestFree = k == 1 && terms_.upFront;
    const Money interest = interestFree ? Money{0} : PeriodInterest(balance_, rate_);
    if constexpr (kWholeCents<Money>) {
        PayOff(k, interest, extra);
    } else {
        const Money payment = scheduled_ + extra;
        if (capEveryPeriod_ &&
            ReachesFutureBalance(balance_, interest, payment, terms_.futureBalance)) {
            PayToFutureBalance(k, interest, extra);
        } else if (!terms_.upFront) {
            Record(k, payment, extra, interest, PlainPrincipal(payment, interest),
                   PlainBalanceAfter(balance_, payment, interest));
        } else {
            // Up front the last row is rewritten to end on the future balance. The sums take it
            // out and in again, as the amortization schedule does, so that its totals agree to
            // the bit.
            paidSum_ = (paidSum_ + payment) - payment;
            interestSum_ = (interestSum_ + interest) - interest;
            const PlainLastPeriod last =
                PlainUpFrontLastPeriod(balance_, payment, terms_.futureBalance);
            Record(k, payment, extra, last.interest, last.principal, terms_.futureBalance);
        }
    }
}

template <class Money>
void LedgerBuilder<Money>::Record(std::int64_t k, Money payment, Money extra, Money interest,
                                  Money principal, Money balanceAfter) {
    balance_ = balanceAfter;
    out_[(k - 1) >> keptEveryLog2_] = balance_;
    paidSum_ = paidSum_ + payment;
    interestSum_ = interestSum_ + interest;
    extraSum_ = extraSum_ + extra;
    if constexpr (!kWholeCents<Money>) {
        ledger_->lastRow = {.period = k,
                            .date = {},
                            .payment = payment,
                            .extra = extra,
                            .interest = interest,
                            .principal = principal,
                            .balance = balanceAfter};
    }
}

// From period k the new rate holds and the payment is what repays the rest by the loan's end.
template <class Money>
void LedgerBuilder<Money>::ChangeRate(std::int64_t k, double annualRate) {
    const double rate = terms_.RatePerPeriod(annualRate);
    // Paid up front, the balance at a change has already run up the interest its period
    // carries.
    const Money carried = terms_.upFront && k > 1 ? PeriodInterest(balance_, rate) : Money{0};
    LoanState remaining;
    remaining.PV = MoneyValue(balance_ + carried);
    remaining.i = annualRate;
    remaining.n = static_cast<std::int32_t>(terms_.periods - k + 1);
    remaining.FV = MoneyValue(terms_.futureBalance);
    SetUpFront(remaining, terms_.upFront);
    SetPeriodsPerYear(remaining, terms_.periodsPerYear);
    const std::string what = "The payment after the rate change at period " + std::to_string(k);
    double payment = 0;
    try {
        payment = Calcpmt(remaining);
    } catch (const LoanError& error) {
        throw LoanError(what + " cannot be worked out: " + error.what() + ".");
    }
    scheduled_ = AmountOf<Money>(payment, what);
    rate_ = rate;
    floor_ = LowestBalance();
    AddSpan(k, annualRate);
}

template <class Money>
void LedgerBuilder<Money>::AddSpan(std::int64_t k, double annualRate) {
    if (!ledger_->spans.empty() && ledger_->spans.back().firstPeriod == k) {
        // A change in the first period replaces the loan's own rate.
        ledger_->spans.pop_back();
        ledger_->moneySpans.pop_back();
    }
    ledger_->moneySpans.push_back({k, rate_, scheduled_});
    ledger_->spans.push_back(
        {.firstPeriod = k, .annualRate = annualRate, .payment = MoneyValue(scheduled_)});
}

template <class Money>
void LedgerBuilder<Money>::FailShortOfInterest(std::int64_t k, Money payment,
                                               Money interest) const {
    const double interestValue = MoneyValue(interest);
    if (!std::isfinite(interestValue)) {
        FailOutOfRange();
    }
    throw LoanError("The payment does not cover the interest: in period " + std::to_string(k) +
                    " it is " + PictureText(MoneyValue(payment), MoneyPicture) + " against " +
                    PictureText(interestValue, MoneyPicture) +
                    " of interest, so the balance never falls.");
}

template <class Money>
void LedgerBuilder<Money>::FailOutOfRange() {
    throw LoanError("A figure of the schedule is beyond the range of numbers.");
}

template <class Money>
void LedgerBuilder<Money>::Report(std::int64_t k) const {
    control_.Step(static_cast<double>(k) / static_cast<double>(terms_.periods));
}

template <class Money>
auto LedgerBuilder<Money>::Finish(std::int64_t last) -> std::shared_ptr<const Ledger> {
    ledger_->count = last;
    ledger_->totals = {.payments = last,
                       .paid = MoneyValue(paidSum_),
                       .extra = MoneyValue(extraSum_),
                       .interest = MoneyValue(interestSum_),
                       .principal = MoneyValue(paidSum_ - interestSum_)};
    if constexpr (!kWholeCents<Money>) {
        // An overflow anywhere runs on into the sums or the last balance.
        const AnalysisTotals& totals = ledger_->totals;
        if (!std::isfinite(totals.paid) || !std::isfinite(totals.interest) ||
            !std::isfinite(totals.principal) || !std::isfinite(balance_)) {
            FailOutOfRange();
        }
    }
    if (control_.progress) {
        control_.progress(1.0);
    }
    return std::move(ledger_);
}

template class LedgerBuilder<std::int64_t>;
template class LedgerBuilder<double>;

}  // namespace tavrino

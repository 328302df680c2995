#include "analysis_schedule.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis_terms.h"
#include "loan_error.h"
#include "number_text.h"
#include "payment_terms.h"
#include "solve.h"
#include "whole_cents.h"

namespace tavrino {

namespace {

template <class Money>
constexpr bool kWholeCents = std::is_same_v<Money, std::int64_t>;

// The build works in doubles: whole cents are whole numbers below 2^53 there, held exactly, so a
// period needs no conversion between integers and doubles on the way to the next one.

template <class Money>
double InterestOnBalance(double balance, double rate) {
    if constexpr (kWholeCents<Money>) {
        return RoundHalfAwayFromZero(balance * rate);
    } else {
        return balance * rate;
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
        // The order of the amortization schedule, so that its figures are the same.
        const double principal = payment - interest;
        return before - principal;
    }
}

// The period's extras as far as they were paid: none of a payment cut below the scheduled one.
template <class Money>
Money ExtraPaid(Money payment, Money scheduled, Money extras) {
    return std::clamp(payment - scheduled, Money{0}, extras);
}

constexpr std::int64_t kPeriodsBetweenReports = 1 << 16;

}  // namespace

struct AnalysisSchedule::Rows {
    explicit Rows(const PaymentCalendar& paymentCalendar) : calendar(paymentCalendar) {}
    virtual ~Rows() = default;

    // Row k within 1 to count, without its date.
    virtual AnalysisRow RowAt(std::int64_t k) const = 0;
    // k within 0 to count.
    virtual double BalanceAfter(std::int64_t k) const = 0;
    // 1 <= first <= last <= count.
    virtual PeriodTotals TotalsOf(std::int64_t first, std::int64_t last) const = 0;

    PaymentCalendar calendar;
    std::int64_t count = 0;
    AnalysisTotals totals;
    std::vector<RateSpan> spans;
};

template <class Money>
struct AnalysisSchedule::Ledger final : AnalysisSchedule::Rows {
    struct Span {
        std::int64_t firstPeriod;
        double rate;  // per period
        Money payment;
    };

    Ledger(AnalysisTerms<Money> analysisTerms, const PaymentCalendar& paymentCalendar)
        : Rows(paymentCalendar), terms(std::move(analysisTerms)) {}

    AnalysisTerms<Money> terms;
    std::vector<Span> moneySpans;
    std::unique_ptr<Money[]> balances;  // after each period (an outline: after some)
    AnalysisRow lastRow;                // without whole cents: the last period as it was built
    // In whole cents up front: the interest the last payment leaves to run up to the future
    // balance, shown in the last row as the amortization schedule shows it.
    Money lastCarried = 0;

    const Span& SpanOf(std::int64_t k) const {
        const auto after = std::upper_bound(
            moneySpans.begin(), moneySpans.end(), k,
            [](std::int64_t period, const Span& span) { return period < span.firstPeriod; });
        return *(after - 1);
    }

    Money BalanceBefore(std::int64_t k) const {
        return k == 1 ? terms.presentBalance : balances[k - 2];
    }

    Money InterestOf(std::int64_t k, Money before, double rate) const {
        return k == 1 && terms.upFront ? Money{0} : PeriodInterest(before, rate);
    }

    AnalysisRow RowAt(std::int64_t k) const override {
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
                principal = payment - interest;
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

    double BalanceAfter(std::int64_t k) const override {
        return MoneyValue(k == 0 ? terms.presentBalance : balances[k - 1]);
    }

    PeriodTotals TotalsOf(std::int64_t first, std::int64_t last) const override {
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
};

// Works through the periods in order. Between events (a rate change, the start of the regular
// extra, a one-off, a progress report, the last period) the rate, the payment and the extras stay
// the same, so the inner loop does only the arithmetic of a period.
template <class Money>
class LedgerBuilder {
public:
    using Ledger = AnalysisSchedule::Ledger<Money>;

    // Keeps the balance after every period, or with `keptEveryLog2` > 0 only the last of each run
    // of 2^keptEveryLog2 periods.
    LedgerBuilder(std::shared_ptr<Ledger> ledger, const WorkControl& control, int keptEveryLog2)
        : ledger_(std::move(ledger)),
          terms_(ledger_->terms),
          control_(control),
          keptEveryLog2_(keptEveryLog2),
          balance_(terms_.presentBalance),
          rate_(terms_.RatePerPeriod(terms_.annualRate)),
          scheduled_(terms_.payment),
          floor_(LowestBalance()),
          capEveryPeriod_(kWholeCents<Money> || terms_.HasExtras()) {}

    static std::shared_ptr<const Ledger> Run(const LoanState& loan, const AnalysisInputs& inputs,
                                             const WorkControl& control) {
        return LedgerBuilder(NewLedger(loan, inputs), control, 0).Build();
    }

    static AnalysisOutline Outline(const LoanState& loan, const AnalysisInputs& inputs,
                                   std::int64_t maxPoints, const WorkControl& control) {
        auto ledger = NewLedger(loan, inputs);
        // The fewest kept balances that still give up to maxPoints − 1 points after period 0.
        int log2 = 0;
        while (((ledger->terms.periods - 1) >> log2) + 1 >
               std::max<std::int64_t>(maxPoints - 1, 1)) {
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

private:
    static std::shared_ptr<Ledger> NewLedger(const LoanState& loan, const AnalysisInputs& inputs) {
        // The calendar is checked first: a bad date is the plainest thing to tell.
        const PaymentCalendar calendar(inputs.firstPaymentDate, loan.PeriodsPerYear);
        return std::make_shared<Ledger>(CheckedTerms<Money>(loan, inputs), calendar);
    }

    std::shared_ptr<const Ledger> Build() {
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
    bool RunOfPeriods(std::int64_t& k) {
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

        // Locals, so that the stores into the rows cannot be taken to change them. A payment
        // beyond 2^53 cents may round as a double, but then it clears the balance all the same.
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
        if (k == end) {
            return false;
        }

        // The run stopped early: period k reaches the lowest balance or falls short of its
        // interest.
        const Money interest = interestFree ? Money{0} : PeriodInterest(balance_, rate);
        if (!capEveryPeriod || !ReachesFutureBalance(balance_, interest, payment, floor_)) {
            FailShortOfInterest(k, payment, interest);
        }
        if (PayToFutureBalance(k, interest, extra)) {
            return true;
        }
        ++k;
        return false;
    }

    // Period k pays what brings the balance down to the lowest it may leave; it is the last unless
    // the balance was there already (an interest-only loan).
    bool PayToFutureBalance(std::int64_t k, Money interest, Money extra) {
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
    void PayOff(std::int64_t k, Money interest, Money extra) {
        const Money payment = interest + (balance_ - floor_);
        const Money carried = terms_.futureBalance - floor_;
        ledger_->lastCarried = carried;
        Record(k, payment, ExtraPaid(payment, scheduled_, extra), interest + carried,
               balance_ - terms_.futureBalance, terms_.futureBalance);
    }

    // False when the balance owed in the period (its interest included) is where the lowest
    // balance grows back to: an interest-only loan, which pays its interest and goes on.
    bool StillFalling(Money interest) const {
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
    Money LowestBalance() const {
        if constexpr (kWholeCents<Money>) {
            if (terms_.upFront) {
                return LowestBalanceGrowingTo(terms_.futureBalance, rate_);
            }
        }
        return terms_.futureBalance;
    }

    void PayLastPeriod(std::int64_t k) {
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
                const Money principal = payment - interest;
                Record(k, payment, extra, interest, principal, balance_ - principal);
            } else {
                // Up front the last row is rewritten to end on the future balance; its interest is
                // what is left of the payment. The sums take it out and in again, as the
                // amortization schedule does, so that its totals agree to the bit.
                paidSum_ = (paidSum_ + payment) - payment;
                interestSum_ = (interestSum_ + interest) - interest;
                const Money principal = balance_ - terms_.futureBalance;
                Record(k, payment, extra, payment - principal, principal, terms_.futureBalance);
            }
        }
    }

    void Record(std::int64_t k, Money payment, Money extra, Money interest, Money principal,
                Money balanceAfter) {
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
    void ChangeRate(std::int64_t k, double annualRate) {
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

    void AddSpan(std::int64_t k, double annualRate) {
        if (!ledger_->spans.empty() && ledger_->spans.back().firstPeriod == k) {
            // A change in the first period replaces the loan's own rate.
            ledger_->spans.pop_back();
            ledger_->moneySpans.pop_back();
        }
        ledger_->moneySpans.push_back({k, rate_, scheduled_});
        ledger_->spans.push_back(
            {.firstPeriod = k, .annualRate = annualRate, .payment = MoneyValue(scheduled_)});
    }

    [[noreturn]] void FailShortOfInterest(std::int64_t k, Money payment, Money interest) const {
        const double interestValue = MoneyValue(interest);
        if (!std::isfinite(interestValue)) {
            FailOutOfRange();
        }
        throw LoanError("The payment does not cover the interest: in period " + std::to_string(k) +
                        " it is " + PictureText(MoneyValue(payment), MoneyPicture) + " against " +
                        PictureText(interestValue, MoneyPicture) +
                        " of interest, so the balance never falls.");
    }

    [[noreturn]] static void FailOutOfRange() {
        throw LoanError("A figure of the schedule is beyond the range of numbers.");
    }

    void Report(std::int64_t k) const {
        control_.Step(static_cast<double>(k) / static_cast<double>(terms_.periods));
    }

    std::shared_ptr<const Ledger> Finish(std::int64_t last) {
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

    std::shared_ptr<Ledger> ledger_;
    const AnalysisTerms<Money>& terms_;
    const WorkControl& control_;
    const int keptEveryLog2_;
    Money* out_ = nullptr;
    Money balance_;  // before the period being worked out
    double rate_;
    Money scheduled_;
    Money floor_;  // the lowest balance a payment may leave
    const bool capEveryPeriod_;
    std::size_t nextChange_ = 0;
    std::size_t nextOneOff_ = 0;
    Money paidSum_ = 0;
    Money interestSum_ = 0;
    Money extraSum_ = 0;
};

AnalysisSchedule AnalysisSchedule::Build(const LoanState& loan, const AnalysisInputs& inputs,
                                         const WorkControl& control) {
    if (inputs.wholeCents) {
        return AnalysisSchedule(LedgerBuilder<std::int64_t>::Run(loan, inputs, control));
    }
    return AnalysisSchedule(LedgerBuilder<double>::Run(loan, inputs, control));
}

AnalysisOutline AnalysisSchedule::Outline(const LoanState& loan, const AnalysisInputs& inputs,
                                          std::int64_t maxPoints, const WorkControl& control) {
    if (inputs.wholeCents) {
        return LedgerBuilder<std::int64_t>::Outline(loan, inputs, maxPoints, control);
    }
    return LedgerBuilder<double>::Outline(loan, inputs, maxPoints, control);
}

std::int64_t AnalysisSchedule::RowCount() const noexcept {
    return rows_->count;
}

AnalysisRow AnalysisSchedule::Row(std::int64_t k) const {
    if (k < 1 || k > rows_->count) {
        throw LoanError("The analysis holds no row " + std::to_string(k) + ".");
    }
    AnalysisRow row = rows_->RowAt(k);
    row.date = rows_->calendar.DateOf(k);
    return row;
}

double AnalysisSchedule::BalanceAfter(std::int64_t k) const {
    if (k < 0 || k > rows_->count) {
        throw LoanError("The analysis holds no row " + std::to_string(k) + ".");
    }
    return rows_->BalanceAfter(k);
}

std::chrono::sys_days AnalysisSchedule::DateOf(std::int64_t k) const {
    return rows_->calendar.DateOf(k);
}

const AnalysisTotals& AnalysisSchedule::Totals() const noexcept {
    return rows_->totals;
}

PeriodTotals AnalysisSchedule::TotalsOf(std::int64_t first, std::int64_t last) const {
    if (first < 1 || first > last || last > rows_->count) {
        throw LoanError("The analysis holds no periods " + std::to_string(first) + " to " +
                        std::to_string(last) + ".");
    }
    return rows_->TotalsOf(first, last);
}

const PaymentCalendar& AnalysisSchedule::Calendar() const noexcept {
    return rows_->calendar;
}

const std::vector<RateSpan>& AnalysisSchedule::RateSpans() const noexcept {
    return rows_->spans;
}

}  // namespace tavrino

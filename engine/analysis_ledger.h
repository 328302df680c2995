#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis_schedule.h"
#include "analysis_terms.h"
#include "payment_calendar.h"

namespace tavrino {

// What a built analysis holds, and how a row is read back from it.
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

// The rows in whole cents or in doubles: the balance after each period, and the little needed to
// work the rest of a row out again with the operations of the build.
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

    const Span& SpanOf(std::int64_t k) const;
    Money BalanceBefore(std::int64_t k) const;
    Money InterestOf(std::int64_t k, Money before, double rate) const;

    AnalysisRow RowAt(std::int64_t k) const override;
    double BalanceAfter(std::int64_t k) const override;
    PeriodTotals TotalsOf(std::int64_t first, std::int64_t last) const override;
};

extern template struct AnalysisSchedule::Ledger<std::int64_t>;
extern template struct AnalysisSchedule::Ledger<double>;

}  // namespace tavrino

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis_inputs.h"
#include "loan_state.h"
#include "payment_calendar.h"
#include "period_step.h"
#include "work_control.h"

namespace tavrino {

// One payment of the analysed loan.
struct AnalysisRow {
    std::int64_t period = 0;
    std::chrono::sys_days date;
    double payment = 0;  // all that is paid in the period, extras included
    double extra = 0;    // the part of the payment that is extra
    double interest = 0;
    double principal = 0;  // payment − interest
    double balance = 0;    // owed after the payment

    friend bool operator==(const AnalysisRow&, const AnalysisRow&) = default;
};

// The rate and the scheduled payment (extras aside) from a period on: first the loan's own, then
// one for each rate change the loan lives to see.
struct RateSpan {
    std::int64_t firstPeriod = 0;
    double annualRate = 0;  // percent
    double payment = 0;
};

// Sums over a stretch of periods.
struct PeriodTotals {
    std::int64_t payments = 0;  // how many
    double paid = 0;
    double interest = 0;
    double principal = 0;
    double balance = 0;  // owed after the last of them
};

struct AnalysisTotals {
    std::int64_t payments = 0;  // how many
    double paid = 0;
    double extra = 0;
    double interest = 0;
    double principal = 0;
};

// The balance after a period, for charts.
struct BalancePoint {
    std::int64_t period = 0;
    std::chrono::sys_days date;
    double balance = 0;
};

// What a comparison needs of a loan: how it ends and how its balance runs, without its rows.
struct AnalysisOutline {
    AnalysisTotals totals;
    std::chrono::sys_days payoffDate;
    std::vector<BalancePoint> balanceCurve;  // from period 0 (the present balance) to the last
    double firstPayment = 0;                 // the scheduled payment of period 1, extras aside
};

// The schedule of a loan with extra payments, rate changes and payment dates, in whole cents or
// in the arithmetic of the amortization schedule.
//
// The rules, each checkable by hand; r is the rate per period ((annual rate / payments a year)
// / 100) in force in the period:
// - Interest is the balance before the period times r; the first period of a loan paid up front
//   carries none. In whole cents the product of the balance in cents and r is formed in double and
//   rounded to whole cents, ties away from zero; the payment and every amount given are rounded to
//   cents as the windows show them. Whole cents count up to 2^50 (some 11 trillion).
// - A period's payment is the scheduled payment plus that period's extras, but never more than
//   brings the balance down to the lowest it may leave; the period where it does is the last
//   (unless the balance was there already, as in an interest-only loan). In arrears the lowest is
//   the future balance. Up front the balance left still runs up the interest of the period, so in
//   whole cents the lowest is the least balance B with B + interest on B ≥ the future balance.
//   Principal = payment − interest; balance after = balance before − principal.
// - Otherwise the last period is the loan's n. In whole cents its payment is whatever leaves the
//   lowest balance. The last row ends on the future balance, as the amortization schedule's does:
//   up front its interest includes what the balance runs up after the payment (future balance −
//   B) and its principal is the balance before it less the future balance. Without extras a loan
//   in whole cents thus has its n rows, unless a payment rounded up repays it sooner.
// - Without whole cents the arithmetic is the amortization schedule's, operation for operation:
//   in the last period the balance in arrears is what the recurrence leaves, and up front the row
//   is rewritten to end on the future balance. A loan without extras is then not cut short
//   either, so that with neither extras nor rate changes the rows are the amortization
//   schedule's, bit for bit, whatever the payment.
// - At a rate change from period K the scheduled payment becomes Calcpmt of the loan that remains:
//   the balance before period K (up front, plus the interest period K carries), the new rate,
//   n − K + 1 periods and the same future balance, timing and frequency; in whole cents, rounded.
//   With extras that remaining balance is the lower one the extras have left.
// - A period before the last whose payment is below its interest (in whole cents by a cent,
//   otherwise by half a cent or more) stops the build with LoanError: the balance would grow
//   instead of falling.
//
// Only the balance after each period is kept, 8 bytes a row; the rest of a row is worked out again
// when it is read, with the same operations as the build, so it is bit for bit what the build
// computed. Copies share the rows; a built schedule is never changed, so any thread may read it.
class AnalysisSchedule {
public:
    static constexpr std::int64_t kPeriodCapacity = kMaxPeriods;

    // Fails with LoanError, in words for the user, for a loan that cannot be amortized, a figure
    // that overflows, or a schedule that does not fit in memory; throws WorkStopped when
    // `control` asks it to stop.
    static AnalysisSchedule Build(const LoanState& loan, const AnalysisInputs& inputs,
                                  const WorkControl& control = {});

    // Works the loan through as Build does, but keeps its balance only every so many periods: at
    // no more than `maxPoints` points, evenly spaced, both ends included. A fraction of the memory
    // and the time of Build for a long loan.
    static AnalysisOutline Outline(const LoanState& loan, const AnalysisInputs& inputs,
                                   std::int64_t maxPoints, const WorkControl& control = {});

    // The number of payments: the periods up to the last one.
    std::int64_t RowCount() const noexcept;

    // Row k, counted from 1. Fails with LoanError outside 1 to RowCount().
    AnalysisRow Row(std::int64_t k) const;

    // The balance after period k, 0 to RowCount(); after period 0 it is the present balance. Much
    // cheaper than Row(k).balance: for charts.
    double BalanceAfter(std::int64_t k) const;

    // The date of payment k, counted from 1; also past the last payment, and for 0, one period
    // before the first.
    std::chrono::sys_days DateOf(std::int64_t k) const;

    // The sums over periods first to last (1 ≤ first ≤ last ≤ RowCount()); in whole cents exactly
    // those of the rows. It reads the stored balances in a tight loop, so that every year of ten
    // million periods takes tens of milliseconds.
    PeriodTotals TotalsOf(std::int64_t first, std::int64_t last) const;

    const AnalysisTotals& Totals() const noexcept;
    const std::vector<RateSpan>& RateSpans() const noexcept;
    const PaymentCalendar& Calendar() const noexcept;

private:
    struct Rows;
    template <class Money>
    struct Ledger;
    template <class Money>
    friend class LedgerBuilder;

    explicit AnalysisSchedule(std::shared_ptr<const Rows> rows) : rows_(std::move(rows)) {}

    std::shared_ptr<const Rows> rows_;
};

}  // namespace tavrino

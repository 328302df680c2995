/*
 * Picks the whole-cents or the double ledger builder by inputs.wholeCents, and the shared,
 * never-changed Rows that builder returns then answers every read. Row, BalanceAfter and TotalsOf
 * check their periods against rows_->count and throw LoanError naming those periods. DateOf has no
 * check, since the calendar also dates periods outside the rows. Row takes the amounts from RowAt
 * and the date from the calendar.
 */
#include "analysis_schedule.h"

#include <string>

#include "analysis_ledger.h"
#include "ledger_builder.h"
#include "loan_error.h"

namespace tavrino {

AnalysisSchedule AnalysisSchedule::Build(const LoanState& loan, const AnalysisInputs& inputs,
                                         const WorkControl& control) {
    // Money fixes the arithmetic of every figure: int64 cents rounded each period, or doubles as
    // the amortization schedule computes them.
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
    // Unlike Row, 0 is accepted here: it is the balance before the first payment.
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
    // An empty stretch (first > last) is refused rather than summed to zeros.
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

#include "loan_analysis.h"

#include <algorithm>
#include <cmath>

#include "balance_curve.h"
#include "whole_cents.h"

namespace tavrino {

namespace {

// a − b; in whole cents both are counts of cents over 100, and so is the difference, exactly.
double Saved(double a, double b, bool wholeCents) {
    if (!wholeCents) {
        return a - b;
    }
    return FromCents(std::llround(a * 100) - std::llround(b * 100));
}

// The time from the payoff with extras to the payoff without them; when extras and rounding make
// the loan longer, that time counted the other way, both parts negative.
MonthsAndDays TimeSaved(std::chrono::sys_days with, std::chrono::sys_days without) {
    if (with <= without) {
        return TimeBetween(with, without);
    }
    const MonthsAndDays longer = TimeBetween(without, with);
    return {-longer.months, -longer.days};
}

AnalysisOutline OutlineOf(const AnalysisSchedule& schedule) {
    return {.totals = schedule.Totals(),
            .payoffDate = schedule.DateOf(schedule.RowCount()),
            .balanceCurve = BalanceCurve(schedule, kBalanceCurvePoints),
            .firstPayment = schedule.RateSpans().front().payment};
}

}  // namespace

LoanAnalysis AnalyzeLoan(const LoanState& loan, const AnalysisInputs& inputs,
                         const WorkControl& control) {
    const bool hasExtras = inputs.extraPayment != 0 || !inputs.oneOffExtras.empty();
    // The loan without extras may run longer but keeps no rows: a fraction of the time.
    const double share = hasExtras ? 0.8 : 1.0;
    AnalysisSchedule schedule = AnalysisSchedule::Build(loan, inputs, control.Part(0, share));
    AnalysisOutline with = OutlineOf(schedule);
    AnalysisOutline without =
        hasExtras ? AnalysisSchedule::Outline(loan, WithoutExtras(inputs), kBalanceCurvePoints,
                                              control.Part(share, 1 - share))
                  : with;

    const AnalysisTotals& totals = schedule.Totals();
    AnalysisSummary summary{
        .payoffDate = with.payoffDate,
        .payments = totals.payments,
        .totalPaid = totals.paid,
        .totalInterest = totals.interest,
        .totalExtra = totals.extra,
        .periodsSaved = without.totals.payments - totals.payments,
        .timeSaved = TimeSaved(with.payoffDate, without.payoffDate),
        .interestSaved = Saved(without.totals.interest, totals.interest, inputs.wholeCents),
        .periodsLeftOfTerm = std::max<std::int64_t>(loan.n - without.totals.payments, 0),
    };
    YearlySummary years(schedule);
    return {.schedule = std::move(schedule),
            .withoutExtras = std::move(without),
            .summary = summary,
            .years = std::move(years),
            .balanceCurve = std::move(with.balanceCurve)};
}

}  // namespace tavrino

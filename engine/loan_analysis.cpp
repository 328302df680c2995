#include "loan_analysis.h"

#include "whole_cents.h"

namespace tavrino {

namespace {

// Reports the progress of one build as its part of the whole.
BuildControl PartOf(const BuildControl& control, double start, double share) {
    BuildControl part{.stop = control.stop, .progress = {}};
    if (control.progress) {
        part.progress = [&control, start, share](double fraction) {
            control.progress(start + share * fraction);
        };
    }
    return part;
}

// a − b; in whole cents both are counts of cents over 100, and so is the difference, exactly.
double Saved(double a, double b, bool wholeCents) {
    if (!wholeCents) {
        return a - b;
    }
    return FromCents(RoundHalfAwayFromZero(a * 100) - RoundHalfAwayFromZero(b * 100));
}

}  // namespace

LoanAnalysis AnalyzeLoan(const LoanState& loan, const AnalysisInputs& inputs,
                         const BuildControl& control) {
    const AnalysisInputs plain = WithoutExtras(inputs);
    const bool hasExtras = inputs.extraPayment != 0 || !inputs.oneOffExtras.empty();
    const double share = hasExtras ? 0.5 : 1.0;
    AnalysisSchedule schedule = AnalysisSchedule::Build(loan, inputs, PartOf(control, 0, share));
    AnalysisSchedule withoutExtras =
        hasExtras ? AnalysisSchedule::Build(loan, plain, PartOf(control, share, share)) : schedule;

    const AnalysisTotals& totals = schedule.Totals();
    const AnalysisTotals& baseline = withoutExtras.Totals();
    const std::chrono::sys_days payoff = schedule.DateOf(totals.payments);
    AnalysisSummary summary{
        .payoffDate = payoff,
        .payments = totals.payments,
        .totalPaid = totals.paid,
        .totalInterest = totals.interest,
        .totalExtra = totals.extra,
        .periodsSaved = baseline.payments - totals.payments,
        .timeSaved = TimeBetween(payoff, withoutExtras.DateOf(baseline.payments)),
        .interestSaved = Saved(baseline.interest, totals.interest, inputs.wholeCents),
    };
    return {std::move(schedule), std::move(withoutExtras), summary};
}

}  // namespace tavrino

/*
 * Works out what loans are compared by and how far apart they are. PlainInputs gives neutral
 * inputs; ComparisonFiguresOf takes one outline of a loan under its inputs; DifferenceOf subtracts
 * a loan's figures from the first loan's, exactly in cents where both loans are in whole cents.
 */
#include "loan_comparison.h"

#include <cmath>

#include "loan_analysis.h"
#include "whole_cents.h"

namespace tavrino {

namespace {

// Differences go through rounded cents, so 10.30 less 0.10 is 1030 − 10 = 1020 cents, with no
// binary residue.
double Less(double a, double b, bool wholeCents) {
    if (!wholeCents) {
        return a - b;
    }
    // Both are counts of cents over 100; so is the difference, exactly.
    return FromCents(std::llround(a * 100) - std::llround(b * 100));
}

}  // namespace

AnalysisInputs PlainInputs(std::chrono::year_month_day firstPaymentDate) {
    return {.firstPaymentDate = firstPaymentDate,
            .extraPayment = 0,
            .extraFromPeriod = 1,
            .oneOffExtras = {},
            .rateChanges = {},
            .wholeCents = false};
}

ComparisonFigures ComparisonFiguresOf(const LoanState& loan, const AnalysisInputs& inputs) {
    // Only the outline is needed: totals, payoff date, first payment and curve, not the rows.
    AnalysisOutline outline = AnalysisSchedule::Outline(loan, inputs, kBalanceCurvePoints);
    return {.payment = outline.firstPayment,
            .payments = outline.totals.payments,
            .payoffDate = outline.payoffDate,
            .totalPaid = outline.totals.paid,
            .totalInterest = outline.totals.interest,
            .wholeCents = inputs.wholeCents,
            .balanceCurve = std::move(outline.balanceCurve)};
}

LoanDifference DifferenceOf(const ComparisonFigures& loan, const ComparisonFigures& first) {
    // If either loan is not in whole cents, every difference is a plain subtraction.
    const bool cents = loan.wholeCents && first.wholeCents;
    return {.payment = Less(loan.payment, first.payment, cents),
            .payments = loan.payments - first.payments,
            .totalPaid = Less(loan.totalPaid, first.totalPaid, cents),
            .totalInterest = Less(loan.totalInterest, first.totalInterest, cents)};
}

}  // namespace tavrino

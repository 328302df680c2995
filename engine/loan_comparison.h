#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "analysis_inputs.h"
#include "analysis_schedule.h"
#include "loan_state.h"

namespace tavrino {

// What loans are compared by: the payment, how many payments and when the last one falls, what is
// paid in all and what of it is interest, and the balance over time.
struct ComparisonFigures {
    double payment = 0;  // the scheduled payment of the first period, extras aside
    std::int64_t payments = 0;
    std::chrono::sys_days payoffDate;
    double totalPaid = 0;
    double totalInterest = 0;
    bool wholeCents = false;
    std::vector<BalancePoint> balanceCurve;  // from the present balance to the last payment
};

// A loan's figures less those of the first loan of a comparison.
struct LoanDifference {
    double payment = 0;
    std::int64_t payments = 0;
    double totalPaid = 0;
    double totalInterest = 0;
};

// The inputs under which a loan without Loan Analysis inputs is compared: payments from
// `firstPaymentDate` on, no extras, no rate changes, and not in whole cents. Its figures are then
// those of its amortization schedule to the bit: the schedule's payment, n payments, and the
// totals row's payment and interest sums.
AnalysisInputs PlainInputs(std::chrono::year_month_day firstPaymentDate);

// The figures of the loan analysed under `inputs`, with its balance at no more than
// kBalanceCurvePoints points. Fails as AnalysisSchedule::Build does, in words for the user.
ComparisonFigures ComparisonFiguresOf(const LoanState& loan, const AnalysisInputs& inputs);

// `loan` less `first`. Where both are in whole cents the differences are exact counts of cents.
LoanDifference DifferenceOf(const ComparisonFigures& loan, const ComparisonFigures& first);

}  // namespace tavrino

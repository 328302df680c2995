#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis_inputs.h"
#include "analysis_schedule.h"
#include "loan_state.h"
#include "scheduled_payments.h"
#include "us_apr.h"

namespace tavrino {

// What a loan costs beyond its interest, as an offer states it.
struct LoanCosts {
    // The day the money is paid out. None: a regular first period, one period before the first
    // payment (on the first payment itself when payments are made up front, since the first of
    // them is made on the day of the loan and carries no interest).
    std::optional<std::chrono::sys_days> loanDate = std::nullopt;
    double points = 0;         // percent of the present balance, paid at signing
    double feesAtSigning = 0;  // paid at signing
    double feesFinanced = 0;   // added to the loan: part of its present balance

    friend bool operator==(const LoanCosts&, const LoanCosts&) = default;
};

// The cost of a loan as the disclosures of the US Truth in Lending rules and the EU consumer
// credit rules put it. Money figures are in whole cents when the loan's are.
//
// - Prepaid finance charges: the points, the fees at signing, the fees added to the loan and the
//   odd days' interest. Amount financed = present balance − prepaid finance charges; total of
//   payments = the scheduled payments (extra payments left out, as disclosures do; a balloon of
//   the balance still owed included); finance charge = total of payments − amount financed.
// - A loan date that makes the first period longer than a regular one costs interest on the
//   present balance at the loan's rate for the days between, per day 1/365 of the annual rate:
//   the odd days' interest, paid at signing as mortgages do. A shorter first period gives the
//   interest of the days it falls short back at signing (a negative odd days' interest, an
//   interest credit). Either way the schedule runs from the regular start. Monthly, the first
//   period is regular when it runs a month from the loan date, counted as payment dates are (31
//   January to 28 February is a month), or month end to month end.
// - The rates: the amount financed as an advance on the loan date, against the scheduled
//   payments on their dates (UsAprOf, EuAprcOf); and the effective annual rate of the loan's own
//   nominal rate, (1 + i / m)^m − 1 for m payments a year.
struct CostFigures {
    std::chrono::sys_days loanDate;
    double points = 0;           // the amount the points come to
    double oddDaysInterest = 0;  // negative: a credit
    double paidAtSigning = 0;    // points, fees at signing, odd days' interest
    double prepaidFinanceCharge = 0;
    double amountFinanced = 0;
    double financeCharge = 0;
    double totalOfPayments = 0;
    UsApr aprUs;
    std::vector<double> aprcEu;      // percent a year, lowest first
    double effectiveAnnualRate = 0;  // percent
};

// The cost figures of `loan` analysed under `inputs`, from `withoutExtras`, its schedule built
// under WithoutExtras(inputs) (for inputs without extras, the analysis's own schedule). Fails with
// LoanError, in words for the user, for a cost that is not a number (or too large for whole
// cents), a loan date after the first payment, costs that leave nothing financed, or flows
// without a rate.
CostFigures CostFiguresOf(const LoanState& loan, const AnalysisInputs& inputs,
                          const AnalysisSchedule& withoutExtras, const LoanCosts& costs);

// The cost figures of a loan without Loan Analysis inputs, payments falling from
// `firstPaymentDate` on (PlainScheduledPayments), not in whole cents: what a batch of loans
// works out. Fails as CostFiguresOf does.
CostFigures PlainCostFiguresOf(const LoanState& loan, std::chrono::year_month_day firstPaymentDate,
                               const LoanCosts& costs);

// The date of the first payment of a loan paid out on `loanDate` with a regular first period: one
// period later, monthly on the same day of the next month, or on its last day where the next month
// is shorter or the loan was paid out on a month's last day (a month end stays a month end).
std::chrono::year_month_day RegularFirstPaymentDate(std::chrono::sys_days loanDate,
                                                    std::int16_t periodsPerYear, bool upFront);

}  // namespace tavrino

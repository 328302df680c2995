#include "loan_costs.h"

#include <cmath>
#include <string>

#include "analysis_terms.h"
#include "eu_aprc.h"
#include "flow_runs.h"
#include "loan_error.h"
#include "loan_totals.h"
#include "month_count.h"

namespace tavrino {

namespace {

// What the cost figures need of a loan besides its payments.
struct CostedLoan {
    double presentBalance;
    double annualRate;  // percent
    std::int16_t periodsPerYear;
    bool upFront;
    double totalOfPayments;
};

bool IsMonthEnd(std::chrono::sys_days date) {
    return DayOfMonth(date + std::chrono::days{1}) == 1;
}

// Where a regular first period would start: one period before the first payment (up front, on it).
// A month back from a first payment on the last day of its month lands on the loan date's day
// where that is later, as 31 January is a month before 28 February, and a loan paid out at a
// month's end counts back to a month's end: such loans first paid a month later have no odd days.
std::chrono::sys_days RegularStart(const CostedLoan& loan, const PaymentCalendar& calendar,
                                   std::optional<std::chrono::sys_days> loanDate) {
    const std::chrono::sys_days firstPayment = calendar.DateOf(1);
    if (loan.upFront) {
        return firstPayment;
    }
    if (loan.periodsPerYear == 12 && loanDate) {
        return MonthsBefore(firstPayment, 1, IsMonthEnd(*loanDate) ? 31 : DayOfMonth(*loanDate));
    }
    return calendar.DateOf(0);
}

template <class Money>
CostFigures FiguresOf(const CostedLoan& loan, const ScheduledPayments& payments,
                      const LoanCosts& costs) {
    const PaymentCalendar& calendar = payments.calendar;
    const std::chrono::sys_days firstPayment = calendar.DateOf(1);
    const std::chrono::sys_days regular = RegularStart(loan, calendar, costs.loanDate);
    const std::chrono::sys_days loanDate = costs.loanDate.value_or(regular);
    if (loan.upFront ? loanDate > firstPayment : loanDate >= firstPayment) {
        throw LoanError(loan.upFront ? "The loan date must come no later than the first payment."
                                     : "The loan date must come before the first payment.");
    }
    const double oddDays = static_cast<double>((regular - loanDate).count());
    const Money presentBalance = AmountOf<Money>(loan.presentBalance, "The present balance");
    const Money points =
        AmountOf<Money>(loan.presentBalance * costs.points / 100, "The amount of the points");
    const Money feesAtSigning =
        AmountOf<Money>(costs.feesAtSigning, "The amount of the fees at signing");
    const Money feesFinanced =
        AmountOf<Money>(costs.feesFinanced, "The amount of the fees added to the loan");
    const Money oddDaysInterest = AmountOf<Money>(
        loan.presentBalance * (loan.annualRate / 100) * oddDays / 365, "The odd days' interest");
    const Money total = AmountOf<Money>(loan.totalOfPayments, "The total of payments");
    const Money paidAtSigning = points + feesAtSigning + oddDaysInterest;
    const Money prepaid = paidAtSigning + feesFinanced;
    const Money amountFinanced = presentBalance - prepaid;
    if (!std::isfinite(MoneyValue(total - amountFinanced))) {
        throw LoanError("The costs of the loan are beyond the range of numbers.");
    }
    if (!(amountFinanced > 0)) {
        throw LoanError(
            "The costs come to the whole present balance or more: nothing is left financed.");
    }
    const double advance = MoneyValue(amountFinanced);
    const double perYear = loan.periodsPerYear;
    // One set of flows, and one unit-period, for both rates.
    const FlowRuns runs(loanDate, advance, payments);
    const UnitPeriod unit = runs.AppendixJUnitPeriod();
    return {.loanDate = loanDate,
            .points = MoneyValue(points),
            .oddDaysInterest = MoneyValue(oddDaysInterest),
            .paidAtSigning = MoneyValue(paidAtSigning),
            .prepaidFinanceCharge = MoneyValue(prepaid),
            .amountFinanced = advance,
            .financeCharge = MoneyValue(total - amountFinanced),
            .totalOfPayments = MoneyValue(total),
            .aprUs = UsAprOf(runs, unit),
            .aprcEu = EuAprcOf(runs, unit),
            .effectiveAnnualRate =
                100 * std::expm1(perYear * std::log1p(loan.annualRate / 100 / perYear))};
}

}  // namespace

CostFigures CostFiguresOf(const LoanState& loan, const AnalysisInputs& inputs,
                          const AnalysisSchedule& withoutExtras, const LoanCosts& costs) {
    const std::int64_t last = withoutExtras.RowCount();
    const CostedLoan costed{
        .presentBalance = loan.PV,
        .annualRate = loan.i,
        .periodsPerYear = loan.PeriodsPerYear,
        .upFront = loan.UpFront == 1,
        .totalOfPayments = withoutExtras.Totals().paid + withoutExtras.BalanceAfter(last)};
    const ScheduledPayments payments = ScheduledPaymentsOf(withoutExtras);
    return inputs.wholeCents ? FiguresOf<std::int64_t>(costed, payments, costs)
                             : FiguresOf<double>(costed, payments, costs);
}

CostFigures PlainCostFiguresOf(const LoanState& loan, std::chrono::year_month_day firstPaymentDate,
                               const LoanCosts& costs) {
    if (loan.n < 1) {
        throw LoanError("The loan has no periods to pay: the number of periods must be 1 or more.");
    }
    const CostedLoan costed{.presentBalance = loan.PV,
                            .annualRate = loan.i,
                            .periodsPerYear = loan.PeriodsPerYear,
                            .upFront = loan.UpFront == 1,
                            .totalOfPayments = TotalPayments(loan) + loan.FV};
    return FiguresOf<double>(costed, PlainScheduledPayments(loan, firstPaymentDate), costs);
}

std::chrono::year_month_day RegularFirstPaymentDate(std::chrono::sys_days loanDate,
                                                    std::int16_t periodsPerYear, bool upFront) {
    if (upFront) {
        return std::chrono::year_month_day{loanDate};
    }
    if (periodsPerYear != 12) {
        return std::chrono::year_month_day{loanDate +
                                           std::chrono::days{periodsPerYear == 52 ? 7 : 14}};
    }
    // A month after a month's last day is the next month's last day, so that the first period is
    // a regular one (RegularStart); any other day is kept, or moved back to the end of a shorter
    // month.
    const std::chrono::year_month_day next =
        std::chrono::year_month_day{loanDate} + std::chrono::months{1};
    if (IsMonthEnd(loanDate) || !next.ok()) {
        return std::chrono::year_month_day{std::chrono::year_month_day_last{
            next.year(), std::chrono::month_day_last{next.month()}}};
    }
    return next;
}

}  // namespace tavrino

#include "analysis_result.h"

#include "analysis_chart_text.h"
#include "balance_line.h"
#include "loan_error.h"

namespace tavrino::ui {

namespace {

QList<ChartLine> BalanceLines(const LoanAnalysis& analysis) {
    if (analysis.summary.totalExtra == 0) {
        return {BalanceLine("Balance", analysis.balanceCurve)};
    }
    return {BalanceLine("With extra payments", analysis.balanceCurve),
            BalanceLine("Without extra payments", analysis.withoutExtras.balanceCurve)};
}

QList<ChartLine> YearLines(const YearlySummary& years) {
    ChartLine interest{.name = "Interest", .points = {}};
    ChartLine principal{.name = "Principal", .points = {}};
    const std::int64_t count = years.YearCount();
    const std::int64_t stretch = (count + kYearChartPoints - 1) / kYearChartPoints;
    for (std::int64_t first = 0; first < count; first += stretch) {
        const std::int64_t end = std::min(first + stretch, count);
        double interestSum = 0;
        double principalSum = 0;
        for (std::int64_t k = first; k < end; ++k) {
            const YearTotals year = years.Year(k);
            interestSum += year.totals.interest;
            principalSum += year.totals.principal;
        }
        const auto yearsIn = static_cast<double>(end - first);
        // A stretch is drawn at its middle year.
        const double x = static_cast<double>(years.Year(first).year) + (yearsIn - 1) / 2;
        interest.points.append({x, interestSum / yearsIn});
        principal.points.append({x, principalSum / yearsIn});
    }
    return {interest, principal};
}

}  // namespace

AnalysisResult Analysed(const LoanState& loan, const AnalysisInputs& inputs,
                        const std::optional<LoanCosts>& costs, const WorkControl& control) {
    AnalysisResult result{.loan = loan,
                          .inputs = inputs,
                          .analysis = AnalyzeLoan(loan, inputs, control),
                          .balanceLines = {},
                          .yearLines = {},
                          .balanceText = {},
                          .yearText = {},
                          .costs = costs,
                          .costFigures = {},
                          .costError = {}};
    result.balanceLines = BalanceLines(result.analysis);
    result.yearLines = YearLines(result.analysis.years);
    result.balanceText = BalanceChartText(result.analysis);
    result.yearText = YearChartText(result.analysis.years);
    if (costs) {
        // The costs count the scheduled payments only: extra payments are left out.
        const AnalysisInputs withoutExtras = WithoutExtras(inputs);
        try {
            result.costFigures =
                withoutExtras == inputs
                    ? CostFiguresOf(loan, inputs, result.analysis.schedule, *costs)
                    : CostFiguresOf(loan, withoutExtras,
                                    AnalysisSchedule::Build(loan, withoutExtras, control), *costs);
        } catch (const LoanError& error) {
            result.costError = QString::fromStdString(error.what());
        }
    }
    return result;
}

}  // namespace tavrino::ui

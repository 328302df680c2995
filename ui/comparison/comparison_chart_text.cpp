#include "comparison_chart_text.h"

#include <QStringList>

#include "chart_text.h"

namespace tavrino::ui {

QString ComparisonChartText(const std::vector<ComparisonColumn>& columns) {
    QStringList lines;
    for (const ComparisonColumn& column : columns) {
        if (column.figures) {
            lines << column.name + ' ' + BalanceRunText(column.figures->balanceCurve);
        }
    }
    return lines.isEmpty() ? QStringLiteral("No loan has figures to draw")
                           : QStringLiteral("Balance of each loan: ") + lines.join("; ");
}

QString RepaymentCostChartText(const std::vector<ComparisonColumn>& columns) {
    QStringList lines;
    for (const ComparisonColumn& column : columns) {
        const std::vector<BalancePoint> curve = RepaymentCostCurve(column);
        if (!curve.empty()) {
            lines << column.name + ' ' + BalanceRunText(curve);
        }
    }
    return lines.isEmpty() ? QStringLiteral(
                                 "No loan has cost figures to draw: give a loan its "
                                 "costs in Loan Analysis")
                           : QStringLiteral("Cost if repaid of each loan: ") + lines.join("; ");
}

}  // namespace tavrino::ui

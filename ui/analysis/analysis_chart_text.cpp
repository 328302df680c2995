#include "analysis_chart_text.h"

#include "analysis_text.h"
#include "chart_text.h"

namespace tavrino::ui {

QString BalanceChartText(const LoanAnalysis& analysis) {
    const QString balance = QStringLiteral("Balance ") + BalanceRunText(analysis.balanceCurve);
    if (analysis.summary.totalExtra == 0) {
        return balance;
    }
    const MonthsAndDays saved = analysis.summary.timeSaved;
    if (saved.months == 0 && saved.days == 0) {
        return balance + QStringLiteral("; the extra payments do not shorten the loan");
    }
    if (saved.months < 0 || saved.days < 0) {
        // The text of a negative time says "longer" itself.
        return balance +
               QStringLiteral("; with extra payments the loan runs %1").arg(DurationText(saved));
    }
    return balance +
           QStringLiteral("; with extra payments paid off %1 sooner").arg(DurationText(saved));
}

QString YearChartText(const YearlySummary& years) {
    const std::int64_t count = years.YearCount();
    if (count == 0) {
        return {};
    }
    const YearTotals first = years.Year(0);
    const YearTotals last = years.Year(count - 1);
    const QString firstYear = QString::number(first.year);
    const QString lastYear = QString::number(last.year);
    QString text =
        QStringLiteral(
            "Interest and principal per year from %1 to %2: interest %3 in %1 and %4 "
            "in %2, principal %5 in %1 and %6 in %2")
            .arg(firstYear, lastYear, ChartAmountText(first.totals.interest),
                 ChartAmountText(last.totals.interest), ChartAmountText(first.totals.principal),
                 ChartAmountText(last.totals.principal));
    for (std::int64_t k = 0; k < count; ++k) {
        const YearTotals year = years.Year(k);
        if (year.totals.principal > year.totals.interest) {
            return text + QStringLiteral("; principal first exceeds interest in %1")
                              .arg(QString::number(year.year));
        }
    }
    return text;
}

}  // namespace tavrino::ui

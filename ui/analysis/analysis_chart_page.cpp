#include "analysis_chart_page.h"

#include "paper_chart.h"

namespace tavrino::ui {

namespace {

// Between the two charts, as a share of the page's width.
constexpr double kGap = 1.0 / 30;

}  // namespace

print::PagePainter ChartPage(const AnalysisResult& result) {
    return [&result](QPainter& painter, const QRectF& area) {
        const double gap = kGap * area.width();
        const double height = (area.height() - gap) / 2;
        PaintChartOnPaper(painter, QRectF(area.topLeft(), QSizeF(area.width(), height)), "Balance",
                          result.balanceLines);
        PaintChartOnPaper(
            painter,
            QRectF(QPointF(area.left(), area.top() + height + gap), QSizeF(area.width(), height)),
            "Interest and principal per year", result.yearLines);
    };
}

}  // namespace tavrino::ui

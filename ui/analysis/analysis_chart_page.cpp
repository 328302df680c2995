#include "analysis_chart_page.h"

#include <QGraphicsScene>
#include <QPalette>

#include "line_chart.h"

namespace tavrino::ui {

namespace {

// The charts are laid out on a page this many units wide, with fonts this many units high: on
// paper 19 cm across, about the size of the reports' text.
constexpr double kLayoutWidth = 720;
constexpr int kFontPixels = 13;
// Between the two charts, in layout units.
constexpr double kGap = 24;

void PaintChart(QPainter& painter, const QRectF& area, const QString& title,
                const QList<ChartLine>& lines) {
    LineChart chart(title);
    QPalette paper = chart.palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    chart.setPalette(paper);
    // A font in pixels is laid out and drawn at one size whatever the resolution of the device;
    // one in points would be measured for the screen and drawn for the printer.
    QFont font = chart.font();
    font.setPixelSize(kFontPixels);
    chart.setFont(font);
    chart.SetLines(lines);

    const QRectF layout(0, 0, kLayoutWidth, kLayoutWidth * area.height() / area.width());
    chart.chart()->setGeometry(layout);
    chart.scene()->setSceneRect(layout);
    chart.scene()->render(&painter, area, layout);
}

}  // namespace

print::PagePainter ChartPage(const AnalysisResult& result) {
    return [&result](QPainter& painter, const QRectF& area) {
        const double gap = kGap * area.width() / kLayoutWidth;
        const double height = (area.height() - gap) / 2;
        PaintChart(painter, QRectF(area.topLeft(), QSizeF(area.width(), height)), "Balance",
                   result.balanceLines);
        PaintChart(
            painter,
            QRectF(QPointF(area.left(), area.top() + height + gap), QSizeF(area.width(), height)),
            "Interest and principal per year", result.yearLines);
    };
}

}  // namespace tavrino::ui

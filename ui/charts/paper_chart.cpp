#include "paper_chart.h"

#include <QGraphicsScene>
#include <QPalette>

namespace tavrino::ui {

namespace {

// The chart is laid out on a page this many units wide, with fonts this many units high: on
// paper 19 cm across, about the size of the reports' text.
constexpr double kLayoutWidth = 720;
constexpr int kFontPixels = 13;

}  // namespace

void PaintChartOnPaper(QPainter& painter, const QRectF& area, const QString& title,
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

QImage ChartPicture(const QString& title, const QList<ChartLine>& lines, const QSize& size) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintChartOnPaper(painter, QRectF(picture.rect()), title, lines);
    return picture;
}

}  // namespace tavrino::ui

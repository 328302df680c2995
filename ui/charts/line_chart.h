#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QtCharts/QChartView>

QT_BEGIN_NAMESPACE
class QCategoryAxis;
QT_END_NAMESPACE

namespace tavrino::ui {

// One line of a chart: x is a point in time as a year and the fraction of it gone (2025.5 is the
// middle of 2025), y an amount of money.
struct ChartLine {
    QString name;
    QList<QPointF> points;
};

// A chart of amounts over the years, with a legend naming its lines. It takes its colours from the
// widget's palette and its fonts from the widget's font, and follows both when they change, so it
// reads on a dark desktop and at any scale. The x axis is labelled with whole years, the y axis
// with whole amounts in the regional number format.
class LineChart final : public QChartView {
    Q_OBJECT

public:
    explicit LineChart(const QString& title, QWidget* parent = nullptr);

    // Replaces the lines; the axes span them all. No lines leave an empty chart.
    void SetLines(const QList<ChartLine>& lines);

protected:
    void changeEvent(QEvent* event) override;

private:
    void FollowPalette();
    void FollowFont();

    QCategoryAxis* xAxis_;
    QCategoryAxis* yAxis_;
};

}  // namespace tavrino::ui

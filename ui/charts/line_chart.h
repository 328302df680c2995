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
//
// Assistive technology reads it as a chart named by its title (or its accessible name) and
// described by its accessible description, which the window sets to what the lines show in words.
// The keyboard reaches it, and a frame in the highlight colour shows that it has the focus.
class LineChart final : public QChartView {
    Q_OBJECT

public:
    explicit LineChart(const QString& title, QWidget* parent = nullptr);

    // Replaces the lines; the axes span them all. No lines leave an empty chart.
    void SetLines(const QList<ChartLine>& lines);

protected:
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void FollowPalette();
    void ShowFocus();
    void FollowFont();

    QCategoryAxis* xAxis_;
    QCategoryAxis* yAxis_;
};

}  // namespace tavrino::ui

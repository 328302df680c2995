#include "line_chart.h"

#include <QAccessible>
#include <QEvent>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "line_chart_accessible.h"
#include "number_text.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

// Line colours that stand apart from each other and from the ground: darker ones on a light
// ground, lighter ones on a dark ground.
constexpr std::array<QRgb, 4> kOnLight = {0x1f5fbf, 0xd9480f, 0x2b8a3e, 0x862e9c};
constexpr std::array<QRgb, 4> kOnDark = {0x74c0fc, 0xffa94d, 0x8ce99a, 0xe599f7};

// An axis from low to high with ticks at a round step: 1, 2 or 5 times a power of ten, at least
// minStep, about `wanted` steps over the axis. Amounts start the axis at zero and end it on a tick;
// years span the data as they are, so that no stretch of time is drawn without it.
struct Ticks {
    double low = 0;
    double high = 1;
    double step = 1;
};

Ticks RoundTicks(double low, double high, double minStep, int wanted, bool endOnTicks) {
    if (high - low < minStep) {
        const double middle = (low + high) / 2;
        low = middle - minStep / 2;
        high = middle + minStep / 2;
    }
    const double raw = (high - low) / wanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / magnitude;
    const double round = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
    const double step = std::max(round * magnitude, minStep);
    if (endOnTicks) {
        return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
    }
    return {low, high, step};
}

// Labels every tick. A category axis is used rather than a value axis so that the labels are
// written as this program writes numbers: years plain, amounts grouped in the regional format.
template <class Label>
void SetTicks(QCategoryAxis& axis, const Ticks& ticks, Label label) {
    for (const QString& old : axis.categoriesLabels()) {
        axis.remove(old);
    }
    // Each label sits at the end of a category. The first category starts a hair before the
    // axis, so that a tick on the axis's start has a label as well.
    const double first = std::ceil(ticks.low / ticks.step - 1e-9) * ticks.step;
    axis.setStartValue(first - ticks.step * 1e-9);
    for (int k = 0; first + k * ticks.step <= ticks.high + ticks.step * 1e-9; ++k) {
        axis.append(label(first + k * ticks.step), first + k * ticks.step);
    }
    axis.setRange(ticks.low, ticks.high);
}

QString YearLabel(double year) {
    return QString::number(std::llround(year));
}

QString AmountLabel(double amount) {
    // The money picture shows no digit for zero.
    return amount == 0 ? QStringLiteral("0")
                       : QString::fromStdString(
                             PictureText(amount, "#,###", print::RegionalNumberFormat()));
}

QCategoryAxis* MakeAxis(QChart& chart, Qt::Alignment alignment) {
    auto* axis = new QCategoryAxis(&chart);
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart.addAxis(axis, alignment);
    return axis;
}

bool IsDark(const QPalette& palette) {
    return palette.color(QPalette::Base).lightness() < 128;
}

QColor Mixed(const QColor& a, const QColor& b, double share) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share,
                            a.greenF() + (b.greenF() - a.greenF()) * share,
                            a.blueF() + (b.blueF() - a.blueF()) * share);
}

}  // namespace

LineChart::LineChart(const QString& title, QWidget* parent) : QChartView(parent) {
    // Once for the program, before any chart is read.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&LineChartAccessible::Factory);
        return true;
    }();
    Q_UNUSED(accessibleInstalled)
    setRenderHint(QPainter::Antialiasing);
    // The keyboard reaches the chart, so that a screen reader reads its description.
    setFocusPolicy(Qt::StrongFocus);
    chart()->setTitle(title);
    chart()->setBackgroundRoundness(0);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    xAxis_ = MakeAxis(*chart(), Qt::AlignBottom);
    yAxis_ = MakeAxis(*chart(), Qt::AlignLeft);
    SetLines({});
    FollowFont();
}

void LineChart::SetLines(const QList<ChartLine>& lines) {
    // The series there are keep their place and take new points: far quicker than new series.
    QList<QAbstractSeries*> series = chart()->series();
    while (series.size() > lines.size()) {
        chart()->removeSeries(series.back());
        delete series.takeLast();
    }
    while (series.size() < lines.size()) {
        auto* added = new QLineSeries(chart());
        chart()->addSeries(added);
        added->attachAxis(xAxis_);
        added->attachAxis(yAxis_);
        series.append(added);
    }
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    double top = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        auto* line = static_cast<QLineSeries*>(series[k]);
        line->setName(lines[k].name);
        line->replace(lines[k].points);
        for (const QPointF& point : lines[k].points) {
            left = std::min(left, point.x());
            right = std::max(right, point.x());
            top = std::max(top, point.y());
        }
    }
    if (left > right) {
        left = right = 0;
    }
    SetTicks(*xAxis_, RoundTicks(left, right, 1, 6, false), YearLabel);
    SetTicks(*yAxis_, RoundTicks(0, top, 1, 5, true), AmountLabel);
    FollowPalette();
}

void LineChart::changeEvent(QEvent* event) {
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        FollowPalette();
    } else if (event->type() == QEvent::FontChange) {
        FollowFont();
    }
}

void LineChart::focusInEvent(QFocusEvent* event) {
    QChartView::focusInEvent(event);
    ShowFocus();
}

void LineChart::focusOutEvent(QFocusEvent* event) {
    QChartView::focusOutEvent(event);
    ShowFocus();
}

void LineChart::FollowPalette() {
    const QPalette& colours = palette();
    const QColor ground = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    setBackgroundBrush(ground);
    chart()->setBackgroundBrush(ground);
    ShowFocus();
    chart()->setTitleBrush(text);
    chart()->legend()->setLabelColor(text);
    for (QCategoryAxis* axis : {xAxis_, yAxis_}) {
        axis->setLabelsColor(text);
        axis->setLinePenColor(Mixed(ground, text, 0.6));
        axis->setGridLineColor(Mixed(ground, text, 0.2));
    }
    const auto& lineColours = IsDark(colours) ? kOnDark : kOnLight;
    const QList<QAbstractSeries*> series = chart()->series();
    for (qsizetype k = 0; k < series.size(); ++k) {
        auto* line = static_cast<QLineSeries*>(series[k]);
        QPen pen(QColor(lineColours[static_cast<std::size_t>(k) % lineColours.size()]));
        pen.setWidthF(2);
        line->setPen(pen);
    }
}

void LineChart::ShowFocus() {
    // A frame in the highlight colour while the chart has the focus, none otherwise.
    chart()->setBackgroundPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 2)
                                         : QPen(Qt::NoPen));
}

void LineChart::FollowFont() {
    QFont title = font();
    title.setBold(true);
    chart()->setTitleFont(title);
    chart()->legend()->setFont(font());
    for (QCategoryAxis* axis : {xAxis_, yAxis_}) {
        axis->setLabelsFont(font());
    }
}

}  // namespace tavrino::ui

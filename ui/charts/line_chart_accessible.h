#pragma once

#include <QAccessibleWidget>

namespace tavrino::ui {

class LineChart;

// How assistive technology reads a chart: as one picture of the chart's role, named by its
// accessible name or else its title, and described by its accessible description, which the
// window that draws it sets to what it shows in words. Qt reads a chart view as an unnamed
// scroll area with the view's inner parts as children.
class LineChartAccessible final : public QAccessibleWidget {
public:
    explicit LineChartAccessible(LineChart* chart);

    // For QAccessible::installFactory: this interface for every LineChart.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);

    QString text(QAccessible::Text type) const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

}  // namespace tavrino::ui

#include "line_chart_accessible.h"

#include "line_chart.h"

namespace tavrino::ui {

LineChartAccessible::LineChartAccessible(LineChart* chart)
    : QAccessibleWidget(chart, QAccessible::Chart) {}

QAccessibleInterface* LineChartAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String(LineChart::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new LineChartAccessible(static_cast<LineChart*>(object));
    }
    return nullptr;
}

QString LineChartAccessible::text(QAccessible::Text type) const {
    const auto& chart = static_cast<const LineChart&>(*widget());
    if (type == QAccessible::Name) {
        return chart.accessibleName().isEmpty() ? chart.chart()->title() : chart.accessibleName();
    }
    if (type == QAccessible::Description) {
        return chart.accessibleDescription();
    }
    return QAccessibleWidget::text(type);
}

}  // namespace tavrino::ui

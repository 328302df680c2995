#include "balance_line.h"

#include "payment_calendar.h"

namespace tavrino::ui {

double YearPosition(std::chrono::sys_days date) {
    const std::int64_t year = YearOf(date);
    const std::chrono::sys_days start = StartOfYear(year);
    const double daysInYear = static_cast<double>((StartOfYear(year + 1) - start).count());
    return static_cast<double>(year) + static_cast<double>((date - start).count()) / daysInYear;
}

ChartLine BalanceLine(const QString& name, const std::vector<BalancePoint>& curve) {
    ChartLine line{.name = name, .points = {}};
    line.points.reserve(static_cast<qsizetype>(curve.size()));
    for (const BalancePoint& point : curve) {
        line.points.append({YearPosition(point.date), point.balance});
    }
    return line;
}

}  // namespace tavrino::ui

#include "balance_curve.h"

#include <algorithm>

namespace tavrino {

std::vector<BalancePoint> BalanceCurve(const AnalysisSchedule& schedule, std::int64_t maxPoints) {
    const std::int64_t last = schedule.RowCount();
    const std::int64_t points = std::min(std::max<std::int64_t>(maxPoints, 2), last + 1);
    std::vector<BalancePoint> curve;
    curve.reserve(static_cast<std::size_t>(points));
    for (std::int64_t j = 0; j < points; ++j) {
        // Rounded to the nearest period; exact integers, so the ends are 0 and last.
        const std::int64_t k = (j * last * 2 + (points - 1)) / (2 * (points - 1));
        curve.push_back({k, schedule.DateOf(k), schedule.BalanceAfter(k)});
    }
    return curve;
}

}  // namespace tavrino

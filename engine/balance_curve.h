#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "analysis_schedule.h"

namespace tavrino {

// The balance from the start (period 0, dated one period before the first payment, at the present
// balance) to the last payment, at no more than `maxPoints` periods spread evenly, both ends
// included: enough to draw a schedule of any length, read in time proportional to the points.
std::vector<BalancePoint> BalanceCurve(const AnalysisSchedule& schedule, std::int64_t maxPoints);

}  // namespace tavrino

#pragma once

#include <cstdint>

#include "analysis_schedule.h"

namespace tavrino {

// The payments that fall in one calendar year.
struct YearTotals {
    std::int64_t year = 0;
    PeriodTotals totals;  // balance: owed after the year's last payment
};

// A schedule year by year, from the year of the first payment to that of the last. Like the rows,
// each year is worked out when it is read (a fraction of a microsecond), so that the most
// the summary holds is a copy of the schedule. In whole cents the years add up exactly to the
// schedule's totals.
class YearlySummary {
public:
    explicit YearlySummary(AnalysisSchedule schedule);

    std::int64_t YearCount() const noexcept { return yearCount_; }

    // Year `index`, counted from 0 for the year of the first payment. Fails with LoanError
    // outside 0 to YearCount() − 1.
    YearTotals Year(std::int64_t index) const;

private:
    AnalysisSchedule schedule_;
    std::int64_t firstYear_;
    std::int64_t yearCount_;
};

}  // namespace tavrino

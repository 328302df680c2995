#include "yearly_summary.h"

#include <algorithm>
#include <string>

#include "loan_error.h"

namespace tavrino {

YearlySummary::YearlySummary(AnalysisSchedule schedule)
    : schedule_(std::move(schedule)),
      firstYear_(YearOf(schedule_.DateOf(1))),
      // Payments are at most two weeks apart: every year in between holds some.
      yearCount_(YearOf(schedule_.DateOf(schedule_.RowCount())) - firstYear_ + 1) {}

YearTotals YearlySummary::Year(std::int64_t index) const {
    if (index < 0 || index >= yearCount_) {
        throw LoanError("The yearly summary holds no year " + std::to_string(index) + ".");
    }
    const PaymentCalendar& calendar = schedule_.Calendar();
    const std::int64_t year = firstYear_ + index;
    const std::int64_t first = calendar.FirstPeriodOfYear(year);
    const std::int64_t last =
        std::min(calendar.FirstPeriodOfYear(year + 1) - 1, schedule_.RowCount());
    return {year, schedule_.TotalsOf(first, last)};
}

}  // namespace tavrino

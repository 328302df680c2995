#pragma once

#include <span>

#include "analysis_schedule.h"
#include "column_table_model.h"
#include "yearly_summary.h"

namespace tavrino::ui {

// The rows of an analysed schedule as a table: Date, Total Payment (the extra included), Extra,
// Interest, Principal and Balance, the period heading each row.
using ScheduleTableModel = ColumnTableModel<AnalysisRow>;
std::span<const ScheduleTableModel::Column> ScheduleColumns();
ScheduleTableModel::Rows ScheduleRows(AnalysisSchedule schedule);

// A row of the years: the totals of a year, or those of the whole schedule, which end on no
// year's balance.
struct YearRow {
    PeriodTotals totals;
    bool wholeSchedule = false;
};

// The yearly summary as a table: for each calendar year, heading its row, the number of payments,
// what was paid, the interest, the principal and the balance at the year's end; then, headed
// "Total", the schedule's `totals`, as the yearly CSV ends.
using YearTableModel = ColumnTableModel<YearRow>;
std::span<const YearTableModel::Column> YearColumns();
YearTableModel::Rows YearRows(YearlySummary years, const AnalysisTotals& totals);

}  // namespace tavrino::ui

#pragma once

#include <span>

#include "analysis_schedule.h"
#include "column_table_model.h"
#include "yearly_summary.h"

namespace tavrino::ui {

// The rows of an analysed schedule as a table: Date, Payment, Extra, Interest, Principal and
// Balance, the period heading each row.
using ScheduleTableModel = ColumnTableModel<AnalysisRow>;
std::span<const ScheduleTableModel::Column> ScheduleColumns();
ScheduleTableModel::Rows ScheduleRows(AnalysisSchedule schedule);

// The yearly summary as a table: for each calendar year, heading its row, the number of payments,
// what was paid, the interest, the principal and the balance at the year's end.
using YearTableModel = ColumnTableModel<YearTotals>;
std::span<const YearTableModel::Column> YearColumns();
YearTableModel::Rows YearRows(YearlySummary years);

}  // namespace tavrino::ui

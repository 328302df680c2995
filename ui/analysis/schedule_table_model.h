#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>

#include "analysis_schedule.h"
#include "recent_rows.h"

namespace tavrino::ui {

// The rows of an analysed schedule as a table: Date, Payment, Extra, Interest, Principal and
// Balance, the period as the row's heading. No text is kept: a row is worked out from the schedule
// when the view asks for it, so ten million rows cost what the schedule itself holds.
class ScheduleTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the rows of `schedule`, or none.
    void SetSchedule(std::optional<AnalysisSchedule> schedule);

    // How many rows have been worked out since the schedule was set: only those a view has shown.
    std::int64_t RowsWorkedOut() const { return rows_.WorkedOut(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const AnalysisRow& RowAt(int row) const;

    std::optional<AnalysisSchedule> schedule_;
    mutable RecentRows<AnalysisRow> rows_;
};

}  // namespace tavrino::ui

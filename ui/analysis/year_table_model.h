#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>

#include "recent_rows.h"
#include "yearly_summary.h"

namespace tavrino::ui {

// The yearly summary as a table: for each calendar year, the year as the row's heading, the number
// of payments, what was paid, the interest, the principal and the balance at the year's end. Like
// the schedule's rows, a year is worked out when the view asks for it.
class YearTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the years of `years`, or none.
    void SetYears(std::optional<YearlySummary> years);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const YearTotals& YearAt(int row) const;

    std::optional<YearlySummary> years_;
    std::int64_t firstYear_ = 0;
    mutable RecentRows<YearTotals> rows_;
};

}  // namespace tavrino::ui

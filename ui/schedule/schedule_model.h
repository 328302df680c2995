#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>

#include "amortization_schedule.h"
#include "grid_cells.h"

namespace tavrino::ui {

// The cells of the schedule grid as a table model. The view shows the cells below the heading
// row and right of column 0 as the model's items, and the fixed cells as its header data; the
// cell where the two meet is the corner.
class ScheduleModel final : public QAbstractTableModel {
public:
    // The most rows the grid holds, the heading row included: ten million periods and the totals.
    static constexpr std::int64_t kRowCapacity = AmortizationSchedule::kPeriodCapacity + 2;

    using QAbstractTableModel::QAbstractTableModel;

    const GridCells& Cells() const { return cells_; }

    // Lays the grid out: one column for each heading, the headings centred in row 0 and one
    // empty row below them.
    void LayOut(const QStringList& headings);

    // Fills a laid-out grid of five columns with rows 1 to n + 1 of the schedule: the row number,
    // or "Total" in the last row, centred in column 0, and the payment, interest, principal and
    // balance through the money picture, right-aligned; the balance of the last row is one blank.
    // Fails with LoanError, leaving the grid as it was, when the grid is not laid out that way,
    // when n is negative, when n + 2 rows are beyond the grid's capacity or when the schedule
    // holds fewer than n + 1 rows.
    void Fill(const AmortizationSchedule& schedule, std::int32_t n);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant CellData(int row, int col, int role) const;

    GridCells cells_;
};

}  // namespace tavrino::ui

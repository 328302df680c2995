#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <cstdint>

#include "amortization_schedule.h"
#include "number_text.h"

namespace tavrino::ui {

// The cells of the schedule grid, addressed as the grid counts them: row 0 is the fixed heading
// row and column 0 the fixed column. The view shows the other cells as the model's items and the
// fixed cells as its header data; the cell where the two meet is the corner.
//
// The grid passes through three states: as designed (2 rows, 2 columns, all empty), laid out (the
// headings over one empty row) and filled (the rows of a schedule under the headings). A filled
// grid holds no text of its own: it keeps the schedule it was filled from, whose copies share
// their rows, and writes a cell through its picture whenever the view asks for it.
class ScheduleModel final : public QAbstractTableModel {
public:
    // The most rows the grid holds, the heading row included: ten million periods and the totals.
    static constexpr std::int64_t kRowCapacity = AmortizationSchedule::kPeriodCapacity + 2;

    using QAbstractTableModel::QAbstractTableModel;

    int GridRows() const { return rows_; }
    int GridCols() const { return cols_; }
    // The text and the alignment of a cell; an empty alignment where none was set.
    QString Text(int row, int col) const;
    Qt::Alignment CellAlignment(int row, int col) const;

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
    QString Picture(double value, std::string_view picture) const;
    bool Filled() const { return periods_ >= 0; }

    int rows_ = 2;
    int cols_ = 2;
    QStringList headings_;
    AmortizationSchedule schedule_;
    std::int32_t periods_ = -1;  // the n of the fill; -1 while the grid is not filled
    NumberFormat format_;        // the separators at the time of the fill
};

}  // namespace tavrino::ui

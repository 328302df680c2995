#include "schedule_model.h"

#include <string>

#include "loan_error.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

constexpr int kFilledCols = 5;

}  // namespace

void ScheduleModel::LayOut(const QStringList& headings) {
    beginResetModel();
    cells_ = GridCells(headings);
    endResetModel();
}

void ScheduleModel::Fill(const AmortizationSchedule& schedule, std::int32_t n) {
    if (cells_.Cols() != kFilledCols) {
        throw LoanError("the grid is not laid out for a schedule");
    }
    if (n < 0) {
        throw LoanError("the grid has no rows for a negative number of periods");
    }
    const std::int64_t rows = std::int64_t{n} + 2;
    if (rows > kRowCapacity) {
        throw LoanError("the grid cannot hold " + std::to_string(rows) + " rows");
    }
    if (schedule.RowCount() < rows - 1) {
        throw LoanError("the schedule holds fewer rows than the grid is to show");
    }
    beginResetModel();
    cells_ = GridCells(cells_.Headings(), schedule, n, print::RegionalNumberFormat());
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.Rows() - 1;
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cells_.Cols() - 1;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return CellData(index.row() + 1, index.column() + 1, role);
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        return section >= 0 && section < columnCount() ? CellData(0, section + 1, role)
                                                       : QVariant();
    }
    return section >= 0 && section < rowCount() ? CellData(section + 1, 0, role) : QVariant();
}

QVariant ScheduleModel::CellData(int row, int col, int role) const {
    if (role == Qt::DisplayRole) {
        return cells_.Text(row, col);
    }
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment alignment = cells_.CellAlignment(row, col);
        return alignment ? QVariant(static_cast<int>(alignment)) : QVariant();
    }
    return {};
}

}  // namespace tavrino::ui

#include "schedule_model.h"

#include <array>
#include <string>

#include "loan_error.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

// Column 0 numbers the rows; the other four show these figures of a schedule row.
constexpr std::array kFigureColumns = {&ScheduleRow::Payment, &ScheduleRow::Interest,
                                       &ScheduleRow::Principal, &ScheduleRow::Balance};
constexpr int kFilledCols = 1 + static_cast<int>(kFigureColumns.size());
constexpr int kBalanceCol = 4;

}  // namespace

QString ScheduleModel::Text(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) {
        return {};
    }
    if (row == 0) {
        return col < headings_.size() ? headings_[col] : QString();
    }
    if (!Filled()) {
        return {};
    }
    // Column 0 shows the grid's own row number, not the row's period, and the totals row is
    // labelled instead; its balance is left blank.
    const bool totals = row == periods_ + 1;
    if (col == 0) {
        return totals ? QStringLiteral("Total") : Picture(row, CountPicture);
    }
    if (totals && col == kBalanceCol) {
        return QStringLiteral(" ");
    }
    return Picture(schedule_.Row(row).*kFigureColumns[col - 1], MoneyPicture);
}

Qt::Alignment ScheduleModel::CellAlignment(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_) {
        return {};
    }
    if (row == 0) {
        return headings_.isEmpty() ? Qt::Alignment() : Qt::AlignCenter;
    }
    if (!Filled()) {
        return {};
    }
    return col == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
}

void ScheduleModel::LayOut(const QStringList& headings) {
    beginResetModel();
    cols_ = static_cast<int>(headings.size());
    rows_ = 2;
    headings_ = headings;
    schedule_ = {};
    periods_ = -1;
    endResetModel();
}

void ScheduleModel::Fill(const AmortizationSchedule& schedule, std::int32_t n) {
    if (cols_ != kFilledCols) {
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
    rows_ = static_cast<int>(rows);
    schedule_ = schedule;
    periods_ = n;
    format_ = RegionalNumberFormat();
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_ - 1;
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_ - 1;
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
        return Text(row, col);
    }
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment alignment = CellAlignment(row, col);
        return alignment ? QVariant(static_cast<int>(alignment)) : QVariant();
    }
    return {};
}

QString ScheduleModel::Picture(double value, std::string_view picture) const {
    return QString::fromStdString(PictureText(value, picture, format_));
}

}  // namespace tavrino::ui

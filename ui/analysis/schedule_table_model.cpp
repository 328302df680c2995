#include "schedule_table_model.h"

#include <array>

#include "analysis_text.h"

namespace tavrino::ui {

namespace {

enum Column { kDate, kPayment, kExtra, kInterest, kPrincipal, kBalance, kColumns };

constexpr std::array<const char*, kColumns> kHeadings = {"Date",     "Payment",   "Extra",
                                                         "Interest", "Principal", "Balance"};

}  // namespace

void ScheduleTableModel::SetSchedule(std::optional<AnalysisSchedule> schedule) {
    beginResetModel();
    schedule_ = std::move(schedule);
    rows_.Clear();
    endResetModel();
}

int ScheduleTableModel::rowCount(const QModelIndex& parent) const {
    // At most ten million rows: an int holds them.
    return parent.isValid() || !schedule_ ? 0 : static_cast<int>(schedule_->RowCount());
}

int ScheduleTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ScheduleTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(index.column() == kDate ? Qt::AlignCenter
                                                        : Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const AnalysisRow& row = RowAt(index.row());
    switch (index.column()) {
        case kDate:
            return DateText(row.date);
        case kPayment:
            return MoneyText(row.payment);
        case kExtra:
            return MoneyText(row.extra);
        case kInterest:
            return MoneyText(row.interest);
        case kPrincipal:
            return MoneyText(row.principal);
        default:
            return MoneyText(row.balance);
    }
}

QVariant ScheduleTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return section < kColumns ? QString(kHeadings[static_cast<std::size_t>(section)])
                                  : QVariant();
    }
    return section < rowCount() ? CountText(std::int64_t{section} + 1) : QVariant();
}

const AnalysisRow& ScheduleTableModel::RowAt(int row) const {
    return rows_.Get(std::int64_t{row} + 1,
                     [this](std::int64_t period) { return schedule_->Row(period); });
}

}  // namespace tavrino::ui

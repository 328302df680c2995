#include "year_table_model.h"

#include <array>

#include "analysis_text.h"

namespace tavrino::ui {

namespace {

enum Column { kPayments, kPaid, kInterest, kPrincipal, kBalance, kColumns };

constexpr std::array<const char*, kColumns> kHeadings = {"Payments", "Paid", "Interest",
                                                         "Principal", "Balance at year end"};

}  // namespace

void YearTableModel::SetYears(std::optional<YearlySummary> years) {
    beginResetModel();
    years_ = std::move(years);
    firstYear_ = years_ && years_->YearCount() > 0 ? years_->Year(0).year : 0;
    rows_.Clear();
    endResetModel();
}

int YearTableModel::rowCount(const QModelIndex& parent) const {
    // Ten million periods span fewer than a million years.
    return parent.isValid() || !years_ ? 0 : static_cast<int>(years_->YearCount());
}

int YearTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant YearTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    const PeriodTotals& totals = YearAt(index.row()).totals;
    switch (index.column()) {
        case kPayments:
            return CountText(totals.payments);
        case kPaid:
            return MoneyText(totals.paid);
        case kInterest:
            return MoneyText(totals.interest);
        case kPrincipal:
            return MoneyText(totals.principal);
        default:
            return MoneyText(totals.balance);
    }
}

QVariant YearTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || section < 0) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return section < kColumns ? QString(kHeadings[static_cast<std::size_t>(section)])
                                  : QVariant();
    }
    // Every year from the first to the last has its row. Years are written plain, as dates write
    // them.
    return section < rowCount() ? QString::number(firstYear_ + section) : QVariant();
}

const YearTotals& YearTableModel::YearAt(int row) const {
    return rows_.Get(row, [this](std::int64_t index) { return years_->Year(index); });
}

}  // namespace tavrino::ui

#include "grid_cells.h"

#include <array>

namespace tavrino::ui {

namespace {

// Column 0 numbers the rows; the other four show these figures of a schedule row.
constexpr std::array kFigureColumns = {&ScheduleRow::Payment, &ScheduleRow::Interest,
                                       &ScheduleRow::Principal, &ScheduleRow::Balance};
constexpr int kBalanceCol = 4;

}  // namespace

GridCells::GridCells(const QStringList& headings)
    : cols_(static_cast<int>(headings.size())), headings_(headings) {}

GridCells::GridCells(const QStringList& headings, const AmortizationSchedule& schedule,
                     std::int32_t n, const NumberFormat& format)
    : rows_(n + 2),
      cols_(static_cast<int>(headings.size())),
      headings_(headings),
      schedule_(schedule),
      periods_(n),
      format_(format) {}

QString GridCells::Text(int row, int col) const {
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

Qt::Alignment GridCells::CellAlignment(int row, int col) const {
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

QString GridCells::Picture(double value, std::string_view picture) const {
    return QString::fromStdString(PictureText(value, picture, format_));
}

}  // namespace tavrino::ui

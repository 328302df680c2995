#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>

#include "amortization_schedule.h"
#include "number_text.h"

namespace tavrino::ui {

// What the schedule grid shows, as a value: the texts and alignments of its cells, addressed as
// the grid counts them (row 0 the fixed heading row, column 0 the fixed column).
//
// The grid passes through three states: as designed (2 rows, 2 columns, all empty), laid out (the
// headings over one empty row) and filled (the rows of a schedule under the headings). Filled
// cells hold no text of their own: they keep the schedule they were filled from, whose copies
// share their rows, and write a cell through its picture whenever it is asked for. So a copy costs
// next to nothing, whatever the number of rows, and keeps its texts when the grid changes.
class GridCells {
public:
    GridCells() = default;
    // Laid out: one column for each heading, the headings over one empty row.
    explicit GridCells(const QStringList& headings);
    // Filled: rows 1 to n + 1 of the schedule under the headings; the caller has checked that the
    // schedule holds them.
    GridCells(const QStringList& headings, const AmortizationSchedule& schedule, std::int32_t n,
              const NumberFormat& format);

    const QStringList& Headings() const { return headings_; }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // The text and the alignment of a cell; empty outside the grid, an empty alignment where none
    // was set.
    QString Text(int row, int col) const;
    Qt::Alignment CellAlignment(int row, int col) const;

private:
    bool Filled() const { return periods_ >= 0; }
    QString Picture(double value, std::string_view picture) const;

    int rows_ = 2;
    int cols_ = 2;
    QStringList headings_;
    AmortizationSchedule schedule_;
    std::int32_t periods_ = -1;  // the n of the fill; -1 while not filled
    NumberFormat format_;        // the separators at the time of the fill
};

}  // namespace tavrino::ui

#pragma once

#include <QTableView>
#include <cstdint>

#include "amortization_schedule.h"

namespace tavrino::ui {

class OverlayScrollBar;
class ScheduleModel;

// The schedule grid: a table view over the schedule model. Its heading row and its column 0 are
// fixed cells, shown by the view's headers and the corner between them, so they stay in place
// when the grid scrolls. The user may drag the borders of every row and column, those of the
// heading row and of column 0 included. Ctrl+C copies the selected cells as the grid shows them:
// cells separated by tabs, rows by newlines. Its context menu holds Copy and Copy with Headings
// (the selected cells with their column headings and row labels). Tab leaves the grid.
//
// Rows and columns are counted as the grid counts them, the fixed ones included; widths and
// heights are in device-independent pixels. The view lays out every row, unlike the Loan Analysis
// tables (LongTable, which says why).
class ScheduleGrid final : public QTableView {
    Q_OBJECT

public:
    explicit ScheduleGrid(QWidget* parent = nullptr);

    // What the grid shows; InitGrid and FillGrid write it.
    ScheduleModel& Model() const { return *model_; }

    void SetColumnWidth(int col, int width);
    // Every column, column 0 included; the columns that a later layout or fill brings take the
    // width as well.
    void SetEveryColumnWidth(int width);
    void SetHeadingRowHeight(int height);

    int Rows() const;
    int Cols() const;
    int ColWidth(int col) const;
    QString Text(int row, int col) const;
    Qt::Alignment CellAlignment(int row, int col) const;

protected:
    void updateGeometries() override;

private:
    void CopySelection(bool withHeadings) const;

    ScheduleModel* model_;
    QWidget* corner_;
    OverlayScrollBar* scrollBar_;
};

}  // namespace tavrino::ui

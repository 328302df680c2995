#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QWidget>

class QScrollBar;
class QTableView;

namespace tavrino::ui {

// Rows first to first + count − 1 of a source model, as rows 0 to count − 1 (fewer at the source's
// end). The source may only be reset as a whole.
class RowWindowModel final : public QAbstractTableModel {
public:
    explicit RowWindowModel(QAbstractItemModel& source, QObject* parent = nullptr);

    int First() const { return first_; }
    // Moves the window and sets how many rows it holds.
    void SetWindow(int first, int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    int Shown(int first, int count) const;

    QAbstractItemModel& source_;
    int first_ = 0;
    int count_ = 0;
};

// A table of millions of rows that stays instant. A QTableView lays out a header section for every
// row of its model: for ten million rows some 200 ms and 110 MB, each time the rows change. Here
// the view holds only the rows that fit in it, a window onto the source model, and a scroll bar of
// its own moves the window over the source's rows. The keys that move the current row (arrows,
// Page Up and Down, Ctrl+Home and Ctrl+End) and the mouse wheel move the window with it; the
// source is asked only for the rows shown. One row is current and selected at a time.
//
// The schedule grid (ScheduleGrid) has its view lay out every row instead. Its user resizes each
// row by itself, selects and copies any block of cells, and a screen reader reaches any cell: all
// of that needs a view that knows every row. It pays for that layout only when a solve fills it.
// These tables are filled anew whenever an input changes, as the user types, and have rows of one
// height and one row selected: a window onto the rows serves them and costs nothing per row.
class LongTable final : public QWidget {
    Q_OBJECT

public:
    explicit LongTable(QAbstractItemModel& source, QWidget* parent = nullptr);

    QTableView& View() const;
    QScrollBar& ScrollBar() const { return *scrollBar_; }

    // The source row that is current, or −1 for none.
    int CurrentRow() const { return current_; }
    // The first source row shown.
    int FirstShown() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    class WindowView;

    int SourceRows() const;
    void FitRowHeight();
    // Takes the widths the columns need from the rows shown, and fits the columns to the view.
    void MeasureColumns();
    // Widens the columns to fill the view.
    void FitColumns();
    // Fits the window and the scroll bar to the view's height and the source's rows.
    void FitWindow();
    void ShowFrom(int first);
    // Scrolls so that a source row is in full view.
    void Reveal(int row);

    QAbstractItemModel& source_;
    RowWindowModel* window_;
    WindowView* view_;
    QScrollBar* scrollBar_;
    QList<int> columnWidths_;  // what each column needs
    int pageRows_ = 1;         // rows in full view
    int current_ = -1;
    bool marking_ = false;  // the current row's mark is being moved with the window
};

}  // namespace tavrino::ui

#pragma once

#include <QWidget>

#include "loan_state.h"

class QPushButton;

namespace tavrino::ui {

class ScheduleGrid;

// The schedule window frmAmort: the grid flxAmort over the buttons "&Print Table", which prints
// the state's schedule, and "&Cancel", which hides the window. It is created hidden and centred
// on the screen; resizing it moves and resizes nothing. The grid's context menu also saves the
// schedule as CSV or PDF; Ctrl+S opens the same dialog.
class frmAmort final : public QWidget {
    Q_OBJECT

public:
    explicit frmAmort(const LoanState& state);

    ScheduleGrid& Grid() const { return *flxAmort_; }

signals:
    // Cancel has hidden the window.
    void cancelled();
    // The close box has closed the window: it is to be discarded.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddSaveActions();

    const LoanState& state_;
    ScheduleGrid* flxAmort_;
    QPushButton* cmdPrintTable_;
    QPushButton* cmdCancel_;
};

}  // namespace tavrino::ui

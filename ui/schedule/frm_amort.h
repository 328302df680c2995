#pragma once

#include "loan_state.h"
#include "secondary_window.h"

class QPushButton;

namespace tavrino::ui {

class ScheduleGrid;

// The schedule window frmAmort: the grid flxAmort over the buttons "&Print Table", which prints
// the state's schedule, and "&Cancel", which hides the window. It is created hidden and centred
// on the screen; resizing it moves and resizes nothing. The grid's context menu also saves the
// schedule as CSV or PDF; Ctrl+S opens the same dialog.
class frmAmort final : public SecondaryWindow {
    Q_OBJECT

public:
    explicit frmAmort(const LoanState& state);

    ScheduleGrid& Grid() const { return *flxAmort_; }

signals:
    // Cancel has hidden the window.
    void cancelled();

private:
    void AddSaveActions();

    const LoanState& state_;
    ScheduleGrid* flxAmort_;
    QPushButton* cmdPrintTable_;
    QPushButton* cmdCancel_;
};

}  // namespace tavrino::ui

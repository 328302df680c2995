#pragma once

#include <functional>
#include <memory>

#include "loan_state.h"

class QWidget;

namespace tavrino::ui {

// The schedule window and its grid, as the main window drives them. The first InitGrid creates
// the window, hidden. When the user closes it with its close box the window is discarded, and the
// next use creates it anew, centred, with the grid as designed.
class ScheduleWindowHost {
public:
    // returnFocus gives the main window the focus when the schedule window's Cancel hides it.
    ScheduleWindowHost(LoanState& state, std::function<void()> returnFocus);
    ~ScheduleWindowHost();

    // Lays the grid out and empties it: headings and one empty row.
    void InitGrid();
    // Writes the state's schedule into the grid. Fails with LoanError when the grid cannot hold
    // that many rows.
    void FillGrid();
    // Shows the window modeless and gives it the focus.
    void Show();
    void Hide();

    // The window as it stands: null before its first use and once its close box has discarded it.
    QWidget* Window() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavrino::ui

#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "frm_amort.h"
#include "loan_state.h"

namespace tavrino::ui {

// Keeps the schedule window for the main window. The first use creates it, hidden. When the user
// closes it with its close box the window is discarded, and the next use creates it anew, centred,
// with the grid as designed.
class ScheduleWindowHost final : public QObject {
    Q_OBJECT

public:
    // returnFocus gives the main window the focus when the schedule window's Cancel hides it.
    ScheduleWindowHost(const LoanState& state, std::function<void()> returnFocus);
    ~ScheduleWindowHost() override;

    // The window, created on its first use.
    frmAmort& Window();
    // The window as it stands: null before its first use and once its close box has discarded it.
    frmAmort* Existing() const { return window_; }

    // Shows the window modeless and gives it the focus.
    void Show();
    void Hide();

signals:
    // A window has been created, before its first use: the place to add commands to it.
    void windowCreated(frmAmort* window);

private:
    const LoanState& state_;
    std::function<void()> returnFocus_;
    QPointer<frmAmort> window_;
};

}  // namespace tavrino::ui

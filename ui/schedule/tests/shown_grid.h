#pragma once

#include <QtTest>

#include "grid_procedures.h"
#include "loan_state.h"
#include "schedule_grid.h"

namespace tavrino::ui {

// How far a shown grid is waited for.
enum class WaitUntil { Exposed, Active };

// Lays the grid out, fills it with the schedule of `loan` and shows it at 500 × 300 pixels, as the
// tests that click, copy, drag or look at its pixels need it. True once it is on the screen
// (Exposed) or the active window (Active, for what the keyboard focus draws).
[[nodiscard]] inline bool ShowFilledGrid(ScheduleGrid& grid, const LoanState& loan,
                                         WaitUntil wait = WaitUntil::Exposed) {
    InitGrid(grid);
    FillGrid(grid, loan);
    grid.resize(500, 300);
    grid.show();
    if (wait == WaitUntil::Active) {
        grid.activateWindow();
        return QTest::qWaitForWindowActive(&grid);
    }
    return QTest::qWaitForWindowExposed(&grid);
}

// The grid as the window first shows it, neither laid out nor filled, at 500 × 300 pixels.
[[nodiscard]] inline bool ShowBareGrid(ScheduleGrid& grid) {
    grid.resize(500, 300);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}

}  // namespace tavrino::ui

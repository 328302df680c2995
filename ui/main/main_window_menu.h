#pragma once

#include "loan_state.h"

class QWidget;

namespace tavrino::ui {

// The main window's context menu, opened by a right click on the window's background (its
// buttons, labels and frames pass the click on; the input fields keep their own menu): "Save
// Results as PDF...", "Save Schedule as CSV..." and "About Tavrino". It adds no control to the
// window and no shortcut.
void AddMainWindowMenu(QWidget& window, const LoanState& state);

}  // namespace tavrino::ui

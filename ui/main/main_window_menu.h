#pragma once

#include "loan_document.h"

class QWidget;

namespace tavrino::ui {

class frmLoanCalc;

// The main window's menu, opened by a right click on the window's background (its buttons,
// labels and frames pass the click on; the input fields keep their own menu) and by Shift+F10 or
// the Menu key wherever the focus is: "Save Results as PDF...", "Save Schedule as CSV...", "Save
// Loan..." (Ctrl+S), "Open Loan..." (Ctrl+O), "Loan Analysis..." (Ctrl+L), "Pin for Comparison"
// (Ctrl+Shift+P), "Compare Loans..." (Ctrl+Shift+C) and "About Tavrino", each with an access key.
// It adds no control to the window. The commands work on `document`, the window's.
void AddMainWindowMenu(frmLoanCalc& window, LoanDocument& document);

// "Loan Analysis..." in the context menu of `target`, and Ctrl+L anywhere in its window: opens
// the Loan Analysis window of `owner` (the main window) on the document's loan, or brings it to
// the front.
void AddLoanAnalysisAction(QWidget& target, QWidget& owner, LoanDocument& document);

}  // namespace tavrino::ui

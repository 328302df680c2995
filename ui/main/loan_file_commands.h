#pragma once

#include <QString>

#include "loan_file.h"
#include "loan_state.h"

namespace tavrino::ui {

class frmLoanCalc;

// The loan of the main window as a loan file keeps it: the quantities of `state` at full
// precision, its timing and frequency, the quantity solved last, and the inputs of the window's
// Loan Analysis if it is open. Fails with LoanError for analysis inputs that cannot be read.
files::LoanFile CurrentLoan(const frmLoanCalc& window, const LoanState& state);

// Save Loan...: asks for a loan file (.tavrino) and writes the current loan to it, whole or not
// at all. A failure shows a message naming the file and the reason.
void SaveLoanCommand(frmLoanCalc& window, const LoanState& state);

// Open Loan...: asks for a loan file and opens it as OpenLoanFile does.
void OpenLoanCommand(frmLoanCalc& window, const LoanState& state);

// Opens a loan file in the window: its loan as if typed and solved (frmLoanCalc::EnterLoan), and
// its analysis inputs, if it has any, in the Loan Analysis window, opened if need be. A file that
// cannot be read, or whose inputs that window cannot take, shows a message naming the file and the
// problem and changes nothing. Returns whether the file was opened.
bool OpenLoanFile(frmLoanCalc& window, const LoanState& state, const QString& path);

}  // namespace tavrino::ui

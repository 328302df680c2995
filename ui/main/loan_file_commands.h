#pragma once

#include <QString>

#include "loan_document.h"

class QWidget;

namespace tavrino::ui {

class frmLoanCalc;

// Save Loan...: asks for a loan file (.tavrino) and writes the document's loan to it
// (LoanDocument::File), whole or not at all. A failure shows a message naming the file and the
// reason.
void SaveLoanCommand(QWidget& window, const LoanDocument& document);

// Open Loan...: asks for a loan file and opens it as OpenLoanFile does.
void OpenLoanCommand(frmLoanCalc& window, LoanDocument& document);

// Opens a loan file in the main window on `document`: its loan as if typed and solved
// (frmLoanCalc::EnterLoan), and its analysis inputs, if it has any, loaded into the Loan Analysis
// window, opened if need be. A file that cannot be read, or whose inputs that window cannot take,
// shows a message naming the file and the problem and changes nothing. Returns whether the file
// was opened.
bool OpenLoanFile(frmLoanCalc& window, LoanDocument& document, const QString& path);

}  // namespace tavrino::ui

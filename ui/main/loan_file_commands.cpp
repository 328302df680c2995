#include "loan_file_commands.h"

#include "analysis_inputs_form.h"
#include "busy_cursor.h"
#include "frm_loan_calc.h"
#include "loan_analysis_window.h"
#include "loan_error.h"
#include "message_boxes.h"
#include "save_file_dialog.h"
#include "suggested_file_name.h"

namespace tavrino::ui {

namespace {

QString Text(const std::exception& error) {
    return QString::fromStdString(error.what());
}

}  // namespace

void SaveLoanCommand(QWidget& window, const LoanDocument& document) {
    files::LoanFile loan;
    try {
        loan = document.File();
    } catch (const LoanError& error) {
        ShowErrorBox(&window, QStringLiteral("The loan cannot be saved until the inputs of the "
                                             "Loan Analysis can be read. %1")
                                  .arg(Text(error)));
        return;
    }
    const ChosenFile file = AskFileToSave(&window, QStringLiteral("Save Loan"), {kLoanFiles}, 0,
                                          SuggestedFileName("loan", document.State()));
    if (file.path.isEmpty()) {
        return;
    }
    try {
        const BusyCursor busy;
        files::WriteLoanFile(file.path, loan);
    } catch (const files::LoanFileError& error) {
        ShowErrorBox(&window, Text(error));
    }
}

void OpenLoanCommand(frmLoanCalc& window, LoanDocument& document) {
    const QString path = AskFileToOpen(&window, QStringLiteral("Open Loan"), kLoanFiles);
    if (!path.isEmpty()) {
        OpenLoanFile(window, document, path);
    }
}

bool OpenLoanFile(frmLoanCalc& window, LoanDocument& document, const QString& path) {
    files::LoanFile loan;
    try {
        loan = files::ReadLoanFile(path);
        if (loan.analysis) {
            AnalysisInputsForm::CheckEntries(*loan.analysis);
        }
    } catch (const files::LoanFileError& error) {
        ShowErrorBox(&window, Text(error));
        return false;
    } catch (const LoanError& error) {
        ShowErrorBox(
            &window,
            QStringLiteral("The loan file \"%1\" cannot be opened: %2.").arg(path, Text(error)));
        return false;
    }
    window.EnterLoan(loan);
    if (loan.analysis) {
        // The window takes the loan just opened, and works it out with these inputs.
        ShowLoanAnalysis(&window, document);
        document.LoadAnalysis(*loan.analysis);
    }
    return true;
}

}  // namespace tavrino::ui

#include "main_window_menu.h"

#include <QAction>
#include <QWidget>

#include "about_box.h"
#include "file_commands.h"
#include "frm_loan_calc.h"
#include "loan_analysis_window.h"
#include "loan_comparison_window.h"
#include "loan_error.h"
#include "loan_file_commands.h"
#include "message_boxes.h"

namespace tavrino::ui {

namespace {

void AddSeparator(QWidget& window) {
    auto* separator = new QAction(&window);
    separator->setSeparator(true);
    window.addAction(separator);
}

// Pin for Comparison: the document's loan kept for Compare Loans as it is now.
void PinLoan(QWidget& window, LoanDocument& document) {
    ComparedLoans& loans = document.Compared();
    if (loans.Full()) {
        ShowErrorBox(&window, QStringLiteral("%1 loans are kept for comparison already: remove one "
                                             "in Compare Loans to pin another.")
                                  .arg(ComparedLoans::kMostLoans));
        return;
    }
    try {
        loans.Pin(document.File());
    } catch (const LoanError& error) {
        ShowErrorBox(&window, QStringLiteral("The loan cannot be pinned until the inputs of the "
                                             "Loan Analysis can be read. %1")
                                  .arg(QString::fromStdString(error.what())));
    }
}

}  // namespace

void AddMainWindowMenu(frmLoanCalc& window, LoanDocument& document) {
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto add = [&window](const QString& text, const auto& run,
                               const QKeySequence& shortcut = {}) {
        auto* action = new QAction(text, &window);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &window, run);
        window.addAction(action);
    };
    const LoanState& state = document.State();
    add(QStringLiteral("Save Results as PDF..."),
        [&window, &state] { SaveResultsCommand(&window, state); });
    add(QStringLiteral("Save Schedule as CSV..."),
        [&window, &state] { SaveScheduleCommand(&window, state, ScheduleFile::Csv); });
    // No designed control of the main window uses Ctrl+S or Ctrl+O.
    add(
        QStringLiteral("Save Loan..."), [&window, &document] { SaveLoanCommand(window, document); },
        QKeySequence::Save);
    add(
        QStringLiteral("Open Loan..."), [&window, &document] { OpenLoanCommand(window, document); },
        QKeySequence::Open);
    AddSeparator(window);
    AddLoanAnalysisAction(window, window, document);
    add(QStringLiteral("Pin for Comparison"), [&window, &document] { PinLoan(window, document); });
    add(QStringLiteral("Compare Loans..."),
        [&window, &document] { ShowLoanComparison(&window, document); });
    AddSeparator(window);
    add(QStringLiteral("About Tavrino"), [&window] { ShowAboutBox(&window); });
}

void AddLoanAnalysisAction(QWidget& target, QWidget& owner, LoanDocument& document) {
    auto* action = new QAction(QStringLiteral("Loan Analysis..."), &target);
    // No designed control uses Ctrl+L.
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &owner,
                     [&owner, &document] { ShowLoanAnalysis(&owner, document); });
    target.addAction(action);
}

}  // namespace tavrino::ui

#include "main_window_menu.h"

#include <QAction>
#include <QWidget>

#include "about_box.h"
#include "analysis_text.h"
#include "file_commands.h"
#include "frm_loan_calc.h"
#include "loan_analysis_window.h"
#include "loan_comparison_window.h"
#include "loan_error.h"
#include "loan_file_commands.h"
#include "message_boxes.h"
#include "window_menu.h"

namespace tavrino::ui {

namespace {

void AddSeparator(QWidget& window) {
    auto* separator = new QAction(&window);
    separator->setSeparator(true);
    window.addAction(separator);
}

// Pin for Comparison: the document's loan kept for Compare Loans as it is now, once; the window
// says under which name.
void PinLoan(frmLoanCalc& window, LoanDocument& document) {
    ComparedLoans& loans = document.Compared();
    try {
        const files::LoanFile loan = document.File();
        const QString kept = loans.NameOf(loan);
        if (kept.isEmpty() && loans.Full()) {
            ShowErrorBox(&window,
                         QStringLiteral("%1 loans are kept for comparison already: remove one "
                                        "in Compare Loans to pin another.")
                             .arg(ComparedLoans::kMostLoans));
            return;
        }
        const QString name = loans.Pin(loan);
        window.Notify((kept.isEmpty()
                           ? QStringLiteral("Pinned as \"%1\": %2. Compare Loans shows it.")
                           : QStringLiteral("This loan is pinned already, as \"%1\": %2."))
                          .arg(name, LoanText(document.State())));
    } catch (const LoanError& error) {
        ShowErrorBox(&window, QStringLiteral("The loan cannot be pinned until the inputs of the "
                                             "Loan Analysis can be read. %1")
                                  .arg(QString::fromStdString(error.what())));
    }
}

}  // namespace

void AddMainWindowMenu(frmLoanCalc& window, LoanDocument& document) {
    new WindowMenu(window);
    const auto add = [&window](const QString& text, const auto& run,
                               const QKeySequence& shortcut = {}) {
        auto* action = new QAction(text, &window);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action, &QAction::triggered, &window, run);
        window.addAction(action);
    };
    const LoanState& state = document.State();
    add(QStringLiteral("Save &Results as PDF..."),
        [&window, &state] { SaveResultsCommand(&window, state); });
    add(QStringLiteral("Save Sc&hedule as CSV..."),
        [&window, &state] { SaveScheduleCommand(&window, state, ScheduleFile::Csv); });
    // The designed controls take Alt with a letter. Ctrl with a letter is mostly a standard key
    // already, and on X11 some are a field's editing keys (Ctrl+D deletes, Ctrl+E goes to the end,
    // Ctrl+K and Ctrl+U delete): Ctrl+S, Ctrl+O, Ctrl+L, Ctrl+Shift+P and Ctrl+Shift+C are free.
    add(
        QStringLiteral("&Save Loan..."),
        [&window, &document] { SaveLoanCommand(window, document); }, QKeySequence::Save);
    add(
        QStringLiteral("&Open Loan..."),
        [&window, &document] { OpenLoanCommand(window, document); }, QKeySequence::Open);
    AddSeparator(window);
    AddLoanAnalysisAction(window, window, document);
    add(
        QStringLiteral("&Pin for Comparison"), [&window, &document] { PinLoan(window, document); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    add(
        QStringLiteral("&Compare Loans..."),
        [&window, &document] { ShowLoanComparison(&window, document); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    AddSeparator(window);
    add(QStringLiteral("&About Tavrino"), [&window] { ShowAboutBox(&window); });
}

void AddLoanAnalysisAction(QWidget& target, QWidget& owner, LoanDocument& document) {
    auto* action = new QAction(QStringLiteral("&Loan Analysis..."), &target);
    // No designed control uses Ctrl+L.
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &owner,
                     [&owner, &document] { ShowLoanAnalysis(&owner, document); });
    target.addAction(action);
}

}  // namespace tavrino::ui

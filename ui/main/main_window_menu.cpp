#include "main_window_menu.h"

#include <QAction>
#include <QWidget>

#include "about_box.h"
#include "file_commands.h"
#include "loan_analysis_window.h"

namespace tavrino::ui {

namespace {

void AddSeparator(QWidget& window) {
    auto* separator = new QAction(&window);
    separator->setSeparator(true);
    window.addAction(separator);
}

}  // namespace

void AddMainWindowMenu(QWidget& window, const LoanState& state) {
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto add = [&window](const QString& text, const auto& run) {
        auto* action = new QAction(text, &window);
        QObject::connect(action, &QAction::triggered, &window, run);
        window.addAction(action);
    };
    add(QStringLiteral("Save Results as PDF..."),
        [&window, &state] { SaveResultsCommand(&window, state); });
    add(QStringLiteral("Save Schedule as CSV..."),
        [&window, &state] { SaveScheduleCommand(&window, state, ScheduleFile::Csv); });
    AddSeparator(window);
    AddLoanAnalysisAction(window, window, state);
    AddSeparator(window);
    add(QStringLiteral("About Tavrino"), [&window] { ShowAboutBox(&window); });
}

void AddLoanAnalysisAction(QWidget& target, QWidget& owner, const LoanState& state) {
    auto* action = new QAction(QStringLiteral("Loan Analysis..."), &target);
    // No designed control uses Ctrl+L.
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &owner,
                     [&owner, &state] { ShowLoanAnalysis(&owner, state); });
    target.addAction(action);
}

}  // namespace tavrino::ui

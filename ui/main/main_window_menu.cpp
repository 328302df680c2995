#include "main_window_menu.h"

#include <QAction>
#include <QWidget>

#include "about_box.h"
#include "file_commands.h"

namespace tavrino::ui {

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
    auto* separator = new QAction(&window);
    separator->setSeparator(true);
    window.addAction(separator);
    add(QStringLiteral("About Tavrino"), [&window] { ShowAboutBox(&window); });
}

}  // namespace tavrino::ui

#include <QApplication>

#include "command_line.h"
#include "frm_loan_calc.h"
#include "loan_state.h"
#include "ui_fonts.h"

int main(int argc, char* argv[]) {
    // The commands need no display, so they come before any window system is touched.
    if (tavrino::app::IsCommand(argc, argv)) {
        return tavrino::app::RunCommand(argc, argv);
    }
    QApplication app(argc, argv);
    // The application object has taken the toolkit's own options (-platform, -style ...).
    if (QCoreApplication::arguments().size() > 1) {
        return tavrino::app::RejectArguments(QCoreApplication::arguments().mid(1));
    }
    QApplication::setApplicationName(QStringLiteral("Tavrino"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRINO_VERSION));
    // Ties the windows to the installed desktop entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("tavrino"));
    tavrino::ui::InstallFontSubstitutes();

    tavrino::LoanState state;
    tavrino::ui::frmLoanCalc window(state);
    window.show();
    return QApplication::exec();
}

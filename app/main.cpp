#include <QApplication>

#include "frm_loan_calc.h"
#include "loan_state.h"
#include "ui_fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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

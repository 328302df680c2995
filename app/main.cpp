#include <QApplication>

#include "frm_loan_calc.h"
#include "loan_state.h"
#include "ui_fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    tavrino::ui::InstallFontSubstitutes();

    tavrino::LoanState state;
    tavrino::ui::frmLoanCalc window(state);
    window.show();
    return QApplication::exec();
}

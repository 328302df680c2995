#include <QApplication>
#include <QTimer>

#include "command_line.h"
#include "frm_loan_calc.h"
#include "loan_document.h"
#include "loan_file_commands.h"
#include "ui_fonts.h"

int main(int argc, char* argv[]) {
    // The commands need no display, so they come before any window system is touched.
    if (tavrino::cli::IsCommand(argc, argv)) {
        return tavrino::cli::RunCommand(argc, argv);
    }
    if (const std::optional<int> status = tavrino::cli::CheckWindowArguments(argc, argv)) {
        return *status;
    }
    QApplication app(argc, argv);
    // The application object has taken the toolkit's own options (-platform, -style ...): what
    // is left may name one loan file to open.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QString loanFile;
    if (!arguments.isEmpty() && tavrino::cli::IsLoanFileArgument(arguments.first())) {
        loanFile = arguments.takeFirst();
    }
    if (!arguments.isEmpty()) {
        return tavrino::cli::RejectArguments(arguments);
    }
    QApplication::setApplicationName(QStringLiteral("Tavrino"));
    QApplication::setApplicationVersion(QStringLiteral(TAVRINO_VERSION));
    // Ties the windows to the installed desktop entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("tavrino"));
    tavrino::ui::InstallFontSubstitutes();

    tavrino::ui::LoanDocument document;
    tavrino::ui::frmLoanCalc window(document);
    window.show();
    if (!loanFile.isEmpty()) {
        // Once the window is up, so that a message about the file shows over it.
        QTimer::singleShot(0, &window,
                           [&] { tavrino::ui::OpenLoanFile(window, document, loanFile); });
    }
    return QApplication::exec();
}

#include "command_line.h"

#include <QtGlobal>
#include <cstring>
#include <iostream>

#include "batch_command.h"
#include "command_options.h"
#include "exit_status.h"
#include "rate_command.h"
#include "solve_command.h"

namespace tavrino::cli {

namespace {

// The toolkit's notes and warnings (a headless machine without a runtime folder, say) are no
// concern of a command's user, whose own messages say what went wrong; its errors still show.
void KeepToolkitErrorsOnly(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::cerr << qPrintable(qFormatLogMessage(type, context, message)) << std::endl;
    }
}

bool IsHelp(const char* argument) {
    return std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0;
}

bool IsVersion(const char* argument) {
    return std::strcmp(argument, "--version") == 0;
}

}  // namespace

bool IsCommand(int argc, char** argv) {
    if (argc < 2) {
        return false;
    }
    const char* first = argv[1];
    return (first[0] != '-' && !IsLoanFileArgument(QString::fromLocal8Bit(first))) ||
           IsHelp(first) || IsVersion(first);
}

bool IsLoanFileArgument(const QString& argument) {
    return argument.endsWith(QStringLiteral(".tavrino"), Qt::CaseInsensitive) ||
           argument.contains(QLatin1Char('/'));
}

int RunCommand(int& argc, char** argv) {
    qInstallMessageHandler(KeepToolkitErrorsOnly);
    QStringList rest;
    for (int k = 2; k < argc; ++k) {
        rest << QString::fromLocal8Bit(argv[k]);
    }
    if (IsHelp(argv[1])) {
        std::cout << kUsage;
        return kDone;
    }
    if (IsVersion(argv[1])) {
        std::cout << "tavrino " TAVRINO_VERSION "\n";
        return kDone;
    }
    if (std::strcmp(argv[1], "solve") == 0) {
        return RunSolveCommand(argc, argv, rest);
    }
    if (std::strcmp(argv[1], "batch") == 0) {
        return RunBatchCommand(argc, argv, rest);
    }
    if (std::strcmp(argv[1], "rate") == 0) {
        return RunRateCommand(argc, argv, rest);
    }
    return Fail(kBadInput, std::string("unknown command \"") + argv[1] + "\" (see tavrino --help)");
}

int RejectArguments(const QStringList& arguments) {
    return Fail(kBadInput,
                "unknown option \"" + arguments.value(0).toStdString() + "\" (see tavrino --help)");
}

}  // namespace tavrino::cli

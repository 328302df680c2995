#include "command_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string_view>

#include "batch_command.h"
#include "command_options.h"
#include "command_output.h"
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

struct ToolkitOption {
    std::string_view name;
    bool takesValue;
};

// The options that the application objects and the X11 platform take for themselves.
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"geometry", true},      {"qwindowicon", true},
    {"icon", true},          {"qwindowtitle", true},
    {"title", true},         {"session", true},
    {"display", true},       {"name", true},
    {"style", true},         {"stylesheet", true},
    {"reverse", false},      {"widgetcount", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},         {"testability", false},
};

// The toolkit's option that `argument` is (written with one dash or two, its value after "="
// or in the next argument), or none.
const ToolkitOption* ToolkitOptionOf(std::string_view argument) {
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const std::string_view name = argument.substr(0, argument.find('='));
    for (const ToolkitOption& option : kToolkitOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// Closes the program's standard streams for good that it was started without: a descriptor that
// cannot be used in that direction takes each one's number, so that no file opened later takes
// it; writing to a closed standard output then fails (Bad file descriptor) rather than landing
// in a file the command opened.
void HoldClosedStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number: the one of this stream, those below it being open.
            open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        }
    }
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
    HoldClosedStandardStreams();
    // A reader that stops early (tavrino solve ... | head -1) ends the command quietly, at once.
    std::signal(SIGPIPE, SIG_DFL);
    qInstallMessageHandler(KeepToolkitErrorsOnly);
    QStringList rest;
    for (int k = 2; k < argc; ++k) {
        rest << QString::fromLocal8Bit(argv[k]);
    }
    if (IsHelp(argv[1])) {
        return WriteStandardOutput(kUsage);
    }
    if (IsVersion(argv[1])) {
        return WriteStandardOutput("tavrino " TAVRINO_VERSION "\n");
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

std::optional<int> CheckWindowArguments(int argc, char** argv) {
    bool loanFile = false;
    for (int k = 1; k < argc; ++k) {
        const std::string_view argument = argv[k];
        if (argument.starts_with('-')) {
            const ToolkitOption* option = ToolkitOptionOf(argument);
            if (option == nullptr) {
                return RejectArguments({QString::fromLocal8Bit(argv[k])});
            }
            if (option->takesValue && argument.find('=') == std::string_view::npos) {
                ++k;
            }
        } else if (!loanFile && IsLoanFileArgument(QString::fromLocal8Bit(argv[k]))) {
            loanFile = true;
        } else {
            return RejectArguments({QString::fromLocal8Bit(argv[k])});
        }
    }
    return std::nullopt;
}

int RejectArguments(const QStringList& arguments) {
    return Fail(kBadInput,
                "unknown option \"" + arguments.value(0).toStdString() + "\" (see tavrino --help)");
}

}  // namespace tavrino::cli

#include "batch_command.h"

#include <stdio.h>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include "batch.h"
#include "command_numbers.h"
#include "command_options.h"
#include "command_output.h"
#include "exit_status.h"
#include "file_output.h"

namespace tavrino::cli {

namespace {

// The number of threads of --jobs. Fails with InputError.
int JobsOf(const std::string& text) {
    const std::int32_t jobs = ParseWholeNumber(text);
    if (jobs < 1) {
        throw InputError('"' + text + "\" is no number of threads: give 1 or more");
    }
    return jobs;
}

}  // namespace

int RunBatchCommand(int& argc, char** argv, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("jobs"), QString(), QStringLiteral("N")));
    if (const std::optional<int> status = ParseCommandOptions(parser, arguments)) {
        return *status;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return Fail(kBadInput,
                    "batch reads one file, and \"" + files[1].toStdString() + "\" is a second one");
    }
    int jobs = QThread::idealThreadCount();
    if (const std::optional<std::string> text = ValueOf(parser, QStringLiteral("jobs"))) {
        try {
            jobs = JobsOf(*text);
        } catch (const InputError& error) {
            return Fail(kBadInput, std::string("--jobs: ") + error.what());
        }
    }
    const QCoreApplication application(argc, argv);

    const bool fromStandardInput = files.isEmpty() || files.first() == QStringLiteral("-");
    const QString inputName = fromStandardInput ? QStringLiteral("standard input") : files.first();
    QFile in(fromStandardInput ? QString() : files.first());
    const bool opened = fromStandardInput ? in.open(fileno(stdin), QIODevice::ReadOnly)
                                          : in.open(QIODevice::ReadOnly);
    if (!opened) {
        return Fail(kBadInput, (inputName + ": " + in.errorString()).toStdString());
    }
    // Bad input ends the rows written; what was written of them still goes out.
    std::optional<std::string> badInput;
    try {
        WriteCommandOutput(kStandardOutput, [&](QIODevice& out) {
            try {
                SolveBatch(in, out, jobs);
            } catch (const InputError& error) {
                badInput = error.what();
            }
            return true;
        });
    } catch (const files::FileError& error) {
        return Fail(kCannotWrite, error.what());
    }
    return badInput ? Fail(kBadInput, inputName.toStdString() + ": " + *badInput) : kDone;
}

}  // namespace tavrino::cli

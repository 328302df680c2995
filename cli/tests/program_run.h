#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tavrino::cli::testing {

// What the program did when run as a user runs it: its exit status (-1 when it did not end by
// itself within two minutes) and what it wrote.
struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program under test (TAVRINO_PROGRAM) with `arguments`, `input` on standard input;
// standard output goes to `output` when it names a file.
inline ProgramRun RunProgram(const QStringList& arguments, const QByteArray& input = {},
                             const QString& output = {}) {
    QProcess process;
    if (!output.isEmpty()) {
        process.setStandardOutputFile(output);
    }
    process.start(QStringLiteral(TAVRINO_PROGRAM), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace tavrino::cli::testing

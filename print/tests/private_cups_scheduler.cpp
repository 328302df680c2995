/*
 * Drives a private CUPS scheduler by running the external script named by
 * TAVRINO_PRIVATE_CUPS_SCRIPT, once per operation, with a verb, the temporary folder and any
 * further arguments. Every operation goes through Run, which waits for the script, merges its
 * output and error streams, and on failure stores the reason in error_, which const methods may
 * also set. The temporary folder holds all of the scheduler's state, and the socket, output and
 * client HOME paths are built from it. started_ records a successful Start so that Stop, which the
 * destructor also calls, runs the stop verb only once.
 */
#include "private_cups_scheduler.h"

#include <QDir>
#include <QProcess>
#include <cstdlib>

namespace tavrino::print {

namespace {

// Short, because the socket path must fit a Unix socket address.
QString ShortTempPattern() {
    // A temp path of 39 characters gives a socket path of 39 + 14 + 10 = 63 characters; any longer
    // temp path is replaced by /tmp.
    const QString temp = QDir::tempPath();
    return (temp.size() < 40 ? temp : QStringLiteral("/tmp")) + QStringLiteral("/tvcups-XXXXXX");
}

}  // namespace

// The folder is made here, and a failure only surfaces when Start checks isValid.
PrivateCupsScheduler::PrivateCupsScheduler() : dir_(ShortTempPattern()) {}

PrivateCupsScheduler::~PrivateCupsScheduler() {
    Stop();
}

bool PrivateCupsScheduler::Start() {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder: ") + dir_.errorString();
        return false;
    }
    // A failed start leaves started_ false, so neither Stop nor the destructor runs the stop verb.
    started_ = Run({QStringLiteral("start"), dir_.path()}).has_value();
    return started_;
}

bool PrivateCupsScheduler::AddPdfPrinter(const QString& name) {
    return Run({QStringLiteral("add-pdf-printer"), dir_.path(), name}).has_value();
}

bool PrivateCupsScheduler::RemovePrinter(const QString& name) {
    return Run({QStringLiteral("remove-printer"), dir_.path(), name}).has_value();
}

bool PrivateCupsScheduler::SetPrinterOption(const QString& name, const QString& option) {
    return Run({QStringLiteral("set-option"), dir_.path(), name, option}).has_value();
}

bool PrivateCupsScheduler::Reject(const QString& name) {
    return Run({QStringLiteral("reject"), dir_.path(), name}).has_value();
}

bool PrivateCupsScheduler::Disable(const QString& name) {
    return Run({QStringLiteral("disable"), dir_.path(), name}).has_value();
}

bool PrivateCupsScheduler::Enable(const QString& name) {
    return Run({QStringLiteral("enable"), dir_.path(), name}).has_value();
}

bool PrivateCupsScheduler::WaitForJobs(int seconds) {
    return Run({QStringLiteral("wait-jobs"), dir_.path(), QString::number(seconds)}).has_value();
}

bool PrivateCupsScheduler::Stop() {
    if (!started_) {
        return true;
    }
    // Cleared before the stop runs, so a stop that fails is not tried again by the destructor.
    started_ = false;
    return Run({QStringLiteral("stop"), dir_.path()}).has_value();
}

std::optional<QStringList> PrivateCupsScheduler::Jobs(const QString& which) const {
    const std::optional<QString> listed = Run({QStringLiteral("jobs"), dir_.path(), which});
    if (!listed) {
        return std::nullopt;
    }
    // Blank lines are dropped, so no jobs gives an empty list, while a failed script gives
    // nullopt.
    return listed->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void PrivateCupsScheduler::UseInThisProcess() const {
    // The last argument, 1, replaces values the process already had.
    setenv("CUPS_SERVER", SocketPath().toLocal8Bit().constData(), 1);
    setenv("HOME", (dir_.path() + QStringLiteral("/home")).toLocal8Bit().constData(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
}

QProcessEnvironment PrivateCupsScheduler::ClientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The same values as UseInThisProcess, set in a copy for a child process rather than in this
    // process.
    environment.insert(QStringLiteral("CUPS_SERVER"), SocketPath());
    environment.insert(QStringLiteral("HOME"), dir_.path() + QStringLiteral("/home"));
    environment.remove(QStringLiteral("LPDEST"));
    environment.remove(QStringLiteral("PRINTER"));
    return environment;
}

QString PrivateCupsScheduler::SocketPath() const {
    return dir_.path() + QStringLiteral("/cups.sock");
}

QString PrivateCupsScheduler::OutputFile(const QString& name) const {
    // For example, "TavrinoPDF" gives <folder>/out/TavrinoPDF.pdf.
    return dir_.path() + QStringLiteral("/out/") + name + QStringLiteral(".pdf");
}

std::optional<QString> PrivateCupsScheduler::Run(const QStringList& arguments) const {
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(TAVRINO_PRIVATE_CUPS_SCRIPT), arguments);
    // After 60 seconds the script is killed and waited for, so it has ended before the QProcess
    // goes.
    if (!script.waitForFinished(60000)) {
        script.kill();
        script.waitForFinished();
        error_ = QStringLiteral("private-cups %1 did not finish").arg(arguments.join(' '));
        return std::nullopt;
    }
    const QString output = QString::fromLocal8Bit(script.readAll());
    // A crash counts as a failure, the same as a non-zero exit code.
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        error_ = output.trimmed();
        // When the script printed nothing, the message names the verb and its arguments instead.
        if (error_.isEmpty()) {
            error_ = QStringLiteral("private-cups %1 failed").arg(arguments.join(' '));
        }
        return std::nullopt;
    }
    return output;
}

}  // namespace tavrino::print

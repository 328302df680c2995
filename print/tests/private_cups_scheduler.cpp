#include "private_cups_scheduler.h"

#include <QDir>
#include <QProcess>
#include <cstdlib>

namespace tavrino::print {

namespace {

// Short, because the socket path must fit a Unix socket address.
QString ShortTempPattern() {
    const QString temp = QDir::tempPath();
    return (temp.size() < 40 ? temp : QStringLiteral("/tmp")) + QStringLiteral("/tvcups-XXXXXX");
}

}  // namespace

PrivateCupsScheduler::PrivateCupsScheduler() : dir_(ShortTempPattern()) {}

PrivateCupsScheduler::~PrivateCupsScheduler() {
    Stop();
}

bool PrivateCupsScheduler::Start() {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("cannot make a temporary folder: ") + dir_.errorString();
        return false;
    }
    started_ = Run({QStringLiteral("start"), dir_.path()});
    return started_;
}

bool PrivateCupsScheduler::AddPdfPrinter(const QString& name) {
    return Run({QStringLiteral("add-pdf-printer"), dir_.path(), name});
}

bool PrivateCupsScheduler::RemovePrinter(const QString& name) {
    return Run({QStringLiteral("remove-printer"), dir_.path(), name});
}

bool PrivateCupsScheduler::WaitForJobs(int seconds) {
    return Run({QStringLiteral("wait-jobs"), dir_.path(), QString::number(seconds)});
}

bool PrivateCupsScheduler::Stop() {
    if (!started_) {
        return true;
    }
    started_ = false;
    return Run({QStringLiteral("stop"), dir_.path()});
}

void PrivateCupsScheduler::UseInThisProcess() const {
    setenv("CUPS_SERVER", SocketPath().toLocal8Bit().constData(), 1);
    setenv("HOME", (dir_.path() + QStringLiteral("/home")).toLocal8Bit().constData(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
}

QProcessEnvironment PrivateCupsScheduler::ClientEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
    return dir_.path() + QStringLiteral("/out/") + name + QStringLiteral(".pdf");
}

bool PrivateCupsScheduler::Run(const QStringList& arguments) {
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(TAVRINO_PRIVATE_CUPS_SCRIPT), arguments);
    if (!script.waitForFinished(60000)) {
        script.kill();
        script.waitForFinished();
        error_ = QStringLiteral("private-cups %1 did not finish").arg(arguments.join(' '));
        return false;
    }
    if (script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        error_ = QString::fromLocal8Bit(script.readAll()).trimmed();
        if (error_.isEmpty()) {
            error_ = QStringLiteral("private-cups %1 failed").arg(arguments.join(' '));
        }
        return false;
    }
    return true;
}

}  // namespace tavrino::print

// Outputs that cannot be written, each fault made for real: a full disk in a private mount
// namespace, /dev/full, a closed standard output, a reader that stops early, a read-only file
// system, a device node as the target. The program says which file and why, exits 3 and keeps an
// old file whole; a device is written to, never replaced.
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "closed_folder.h"

namespace {

struct Outcome {
    int status = -1;
    QByteArray err;
    QByteArray target;  // what the target holds afterwards, as the script reports it
};

// Runs `script` in bash in a folder of its own, with $B the program, and keeps what it leaves
// in the files status, err and target there. With `privateMounts`, in a mount namespace of its
// own, where it may mount a small file system that nothing else sees.
Outcome RunScript(const QString& script, bool privateMounts) {
    QTemporaryDir dir;
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    environment.insert(QStringLiteral("B"),
                       tavrino::print::ProgramNobodyCanStart(QStringLiteral(TAVRINO_PROGRAM)));
    shell.setProcessEnvironment(environment);
    QStringList command = {QStringLiteral("bash"), QStringLiteral("-c"), script};
    if (privateMounts) {
        command.prepend(QStringLiteral("-m"));
        command.prepend(QStringLiteral("unshare"));
    }
    shell.start(command.takeFirst(), command);
    if (!shell.waitForFinished(120000)) {
        return {};
    }
    const auto contents = [&dir](const char* name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    };
    return {contents("status").trimmed().toInt(), contents("err"), contents("target")};
}

// Whether this process may make a mount namespace of its own (root, and not refused by a
// container).
bool PrivateMountsAllowed() {
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {"-m", "true"});
    return probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// A 64 KiB file system at s holding s/x = OLD, filled to leave `freeKiB` free.
QString FullDisk(int freeKiB) {
    return QStringLiteral(
               "mount -t tmpfs -o size=64k tmpfs s && printf OLD >s/x && "
               "dd if=/dev/zero of=s/fill bs=1k count=%1 2>/dev/null; ")
        .arg(64 - freeKiB);
}

const QString kLoan = QStringLiteral("\"$B\" solve --pv 100000 --rate 6 --periods ");

}  // namespace

class OutputFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void faults_data() {
        QTest::addColumn<bool>("privateMounts");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<QByteArray>("target");

        const QString full = "mkdir s && " + FullDisk(0);
        // One page of the file system left: a longer loan fills it midway.
        const QString nearlyFull = "mkdir s && " + FullDisk(8);
        const QString keep = QStringLiteral(" 2>err; echo $? >status; cat s/x >target");
        const QByteArray noSpace = "No space left on device\n";
        const QByteArray old = "OLD";
        for (const auto& [name, start, periods] :
             {std::tuple("full disk", full, 12),
              std::tuple("disk full midway", nearlyFull, 3600)}) {
            for (const char* option : {"--schedule", "--yearly", "--pdf"}) {
                QTest::addRow("%s, %s", name, option)
                    << true
                    << start + kLoan + QString::number(periods) + ' ' + option + " s/x" + keep << 3
                    << "tavrino: s/x: " + noSpace << old;
            }
        }
        QTest::newRow("full disk, batch output")
            << true
            << full +
                   "printf 'pv,rate,periods\\n100000,6,360\\n' >in.csv; \"$B\" batch in.csv "
                   ">s/out" +
                   keep
            << 3 << "tavrino: standard output: " + noSpace << old;
        QTest::newRow("read-only file system")
            << true
            << "mkdir s && mount -t tmpfs -o size=64k tmpfs s && printf OLD >s/x && "
               "mount -o remount,ro s; " +
                   kLoan + "12 --schedule s/x" + keep
            << 3 << QByteArray("tavrino: s/x: Read-only file system\n") << old;

        // Standard output: every command, its own text and what an option sends there.
        const QString noTarget = QStringLiteral(" 2>err; echo $? >status");
        const QStringList commands = {
            kLoan + "360",
            kLoan + "360 --format json",
            kLoan + "360 --schedule -",
            kLoan + "360 --first-date 2026-01-01 --yearly -",
            "printf 'pv,rate,periods\\n100000,6,360\\n' | \"$B\" batch",
            "printf '2026-01-01,1000\\n2027-01-01,-1100\\n' | \"$B\" rate --method xirr",
            "\"$B\" --help",
            "\"$B\" solve --help",
            "\"$B\" --version",
        };
        for (const QString& command : commands) {
            const QByteArray shown = command.mid(command.indexOf("\"$B\"") + 5).toUtf8();
            QTest::addRow("/dev/full: %s", shown.constData())
                << false << command + " >/dev/full" + noTarget << 3
                << "tavrino: standard output: " + noSpace << QByteArray("(none)");
            QTest::addRow("closed: %s", shown.constData())
                << false << command + " >&-" + noTarget << 3
                << QByteArray("tavrino: standard output: Bad file descriptor\n")
                << QByteArray("(none)");
        }
        QTest::newRow("closed, after the schedule is written")
            << false << kLoan + "12 --schedule x.csv >&-" + noTarget + "; head -c 7 x.csv >target"
            << 3 << QByteArray("tavrino: standard output: Bad file descriptor\n")
            << QByteArray("Period,");

        // A reader that stops early ends the program quietly: SIGPIPE, status 128 + 13. The
        // outputs are far larger than a pipe holds.
        for (const QString& command :
             {kLoan + "360000 --schedule -", kLoan + "360000 --schedule - --first-date 2026-01-01",
              QString("yes 100000,6,360 | head -3000000 | sed '1i pv,rate,periods' | \"$B\" "
                      "batch --jobs 2")}) {
            QTest::addRow("stops early: %s", qPrintable(command.mid(command.indexOf("$B") + 4)))
                << false
                << "set -o pipefail; " + command + " 2>err | head -1 >/dev/null; echo $? >status"
                << 141 << QByteArray() << QByteArray("(none)");
        }

        // A device is written to as the shell's ">" does, never replaced by a file.
        const QString device = QStringLiteral(
            "mknod null c 1 3 && %1 null 2>err; echo $? >status; "
            "[ -c null ] && echo -n device >target");
        for (const char* option : {"--schedule", "--yearly", "--pdf"}) {
            QTest::addRow("device, %s", option)
                << false << device.arg(kLoan + "12 --first-date 2026-01-01 " + option) << 0
                << QByteArray() << QByteArray("device");
        }
        QTest::newRow("/dev/stdout as nobody, into a pipe")
            << false
            << "setpriv --reuid=nobody --regid=nogroup --clear-groups bash -c 'set -o pipefail; " +
                   kLoan +
                   "12 --schedule /dev/stdout 2>&1 | cat' >out 2>err; "
                   "echo $? >status; head -c 7 out >target"
            << 0 << QByteArray() << QByteArray("Period,");
        QTest::newRow("FIFO") << false
                              << "mkfifo fifo && { head -c 7 fifo >target & } && " + kLoan +
                                     "12 --schedule fifo 2>err; echo $? >status; wait"
                              << 0 << QByteArray() << QByteArray("Period,");
    }

    void faults() {
        QFETCH(bool, privateMounts);
        QFETCH(QString, script);
        if (privateMounts && !PrivateMountsAllowed()) {
            QSKIP(
                "a mount namespace of its own is refused here (unshare -m needs root), so no "
                "full disk can be made");
        }
        const Outcome outcome = RunScript(script, privateMounts);
        QTEST(outcome.err, "err");
        QTEST(outcome.status, "status");
        QTEST(outcome.target, "target");
    }
};

QTEST_GUILESS_MAIN(OutputFaultsTest)
#include "output_faults_test.moc"

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace tavrino::print {

// A private CUPS scheduler for a test, run by the private-cups script in a temporary folder of
// its own: its own configuration, spool and socket, never the system's printers. It is stopped
// when the object goes.
//
//     PrivateCupsScheduler cups;
//     if (!cups.Start()) skip or fail with cups.Error();
//     cups.AddPdfPrinter("TavrinoPDF");   // the default printer; jobs land in OutputFile(...)
//     cups.UseInThisProcess();            // before this process makes its first CUPS call
//     ... print ...; cups.WaitForJobs(); read OutputFile("TavrinoPDF")
//
// A program started as a child process gets ClientEnvironment() instead. A stopped scheduler
// starts again with the printers it had.
class PrivateCupsScheduler {
public:
    PrivateCupsScheduler();
    ~PrivateCupsScheduler();
    PrivateCupsScheduler(const PrivateCupsScheduler&) = delete;
    PrivateCupsScheduler& operator=(const PrivateCupsScheduler&) = delete;

    // Each returns false when it failed, with the reason in Error().
    bool Start();
    bool AddPdfPrinter(const QString& name);
    bool RemovePrinter(const QString& name);
    // Sets a default of the printer, given as lpadmin takes it: "PageSize=A4".
    bool SetPrinterOption(const QString& name, const QString& option);
    // A printer that rejects jobs refuses new ones; a disabled (stopped) printer takes jobs and
    // keeps them until it is enabled. Adding the printer again undoes both.
    bool Reject(const QString& name);
    bool Disable(const QString& name);
    bool Enable(const QString& name);
    bool WaitForJobs(int seconds = 30);
    bool Stop();
    bool Running() const { return started_; }

    // The jobs as lpstat -o lists them, one a line, "NAME-ID USER SIZE DATE": `which` is
    // "not-completed", "completed" or "all". Empty when the scheduler did not answer.
    std::optional<QStringList> Jobs(const QString& which) const;

    // Points this process's CUPS clients at the scheduler: CUPS_SERVER, a HOME of its own (so no
    // lpoptions of the user apply), LPDEST and PRINTER unset. The CUPS library reads them once,
    // at its first call.
    void UseInThisProcess() const;
    // The system environment with the same changes, for a child process.
    QProcessEnvironment ClientEnvironment() const;

    QString SocketPath() const;
    // Where the PDF printer of that name writes each job; the next job overwrites it.
    QString OutputFile(const QString& name) const;
    QString Error() const { return error_; }

private:
    // Runs the script and returns what it printed, or nothing when it failed.
    std::optional<QString> Run(const QStringList& arguments) const;

    QTemporaryDir dir_;
    bool started_ = false;
    mutable QString error_;
};

}  // namespace tavrino::print

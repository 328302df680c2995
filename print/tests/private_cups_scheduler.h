#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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
// A program started as a child process gets ClientEnvironment() instead.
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
    bool WaitForJobs(int seconds = 30);
    bool Stop();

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
    bool Run(const QStringList& arguments);

    QTemporaryDir dir_;
    bool started_ = false;
    QString error_;
};

}  // namespace tavrino::print

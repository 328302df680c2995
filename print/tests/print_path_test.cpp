// The print commands through the real print path: Qt, CUPS and a virtual PDF printer, on a
// private scheduler that this test starts and stops, never the user's printers.
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "loan_fixture.h"
#include "modal_box.h"
#include "pdf_text.h"
#include "print_commands.h"
#include "private_cups_scheduler.h"
#include "schedule_procedures.h"
#include "solve.h"

namespace tavrino::print {

namespace {

// The only printer the private scheduler gets. initTestCase checks that it is also the only
// reachable printer and the default one, so commands given no printer land on it.
const QString kPrinter = QStringLiteral("TavrinoPDF");

}  // namespace

// Qt Test runs the slots in the order they are declared, and the last slot removes the printer, so
// it must stay last.
class PrintPathTest : public QObject {
    Q_OBJECT

private:
    // Runs one command, which must print without a message, and returns the pages it printed.
    QStringList PrintedPages(const std::function<void()>& command, const QString& name) {
        // A shown box means the command reported an error instead of printing.
        const SeenBox box = RunClosingBox(command);
        if (box.shown) {
            qWarning() << "unexpected box:" << box.text;
            return {};
        }
        // The jobs must finish before the output file is read, or the PDF may not be complete.
        if (!cups_.WaitForJobs()) {
            qWarning() << cups_.Error();
            return {};
        }
        const QString kept = out_.filePath(name);
        // Moving the output away keeps it under its own name and leaves no file at OutputFile. The
        // later tests need that: one reads OutputFile directly, and one checks that no file is
        // there.
        if (!QFile::rename(cups_.OutputFile(kPrinter), kept)) {
            qWarning() << "no output in" << cups_.OutputFile(kPrinter);
            return {};
        }
        return PdfPages(kept);
    }

    // Its destructor stops the scheduler when the test object goes.
    PrivateCupsScheduler cups_;
    // Holds the renamed PDFs for the life of the test object.
    QTemporaryDir out_;

private slots:
    void initTestCase() {
        QString reason;
        // A failure either to start the scheduler or to add the PDF printer gives one reason, read
        // from Error().
        if (!cups_.Start() || !cups_.AddPdfPrinter(kPrinter)) {
            reason = QStringLiteral("cannot start a private CUPS scheduler: ") + cups_.Error();
        }
        if (!reason.isEmpty()) {
            // On CI a missing scheduler fails the run. Elsewhere QSKIP in initTestCase skips every
            // test.
            if (qEnvironmentVariable("CI") == QStringLiteral("true")) {
                QFAIL(qPrintable(reason));
            }
            QSKIP(qPrintable(reason));
        }
        // This must come before any Qt printing call, because the CUPS library reads these
        // variables at its first call, and the comparisons below are that first call.
        cups_.UseInThisProcess();
        // Nothing but the private printer may be reached.
        QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList{kPrinter});
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), kPrinter);
    }

    void printsBothReportsOnTheDefaultPrinter() {
        // 100,000 at 6 % over 360 periods, solved for the payment: 599.55 a period and 215,838.19
        // paid in all.
        const LoanState state = SolvedForPayment(100000, 6, 360);

        const QStringList results =
            PrintedPages([&] { PrintResultsCommand(nullptr, state); }, "results.pdf");
        QCOMPARE(results.size(), 1);
        QVERIFY(results[0].contains("Tavrino Results - Quillory"));
        const QList<QPair<QString, QString>>& lines = kMortgageResultLines;
        // The column where the first value begins; every other result value must begin in this
        // same column.
        const qsizetype values =
            LineWith(results[0], "Present loan balance:").indexOf("100,000.00");
        QVERIFY(values > 0);
        for (const auto& [label, value] : lines) {
            const QString line = LineWith(results[0], label);
            QVERIFY2(!line.isEmpty(), qPrintable(label));
            // The search starts after the label, so text inside the label cannot match the value.
            QCOMPARE(line.indexOf(value, line.indexOf(label) + label.size()), values);
        }

        const QStringList schedule =
            PrintedPages([&] { PrintScheduleCommand(nullptr, state); }, "schedule.pdf");
        // 360 rows do not fit on one page, so the schedule must go on to further pages.
        QVERIFY(schedule.size() > 1);
        QVERIFY(schedule[0].contains("Amortization Table - Quillory"));
        const QString header = LineWith(schedule[0], "Principal");
        // The first row is found by its balance. Interest is 100,000 × 6 % / 12 = 500.00, so
        // principal is 599.55 − 500.00 = 99.55 and the balance is 100,000 − 99.55 = 99,900.45.
        const QString first = LineWith(schedule[0], "99,900.45");
        const QString totals = LineWith(schedule.constLast(), "215,838.19");
        const QList<QPair<QString, QString>> firstRow = {{"Period", "1"},
                                                         {"Payment", "599.55"},
                                                         {"Interest", "500.00"},
                                                         {"Principal", "99.55"},
                                                         {"Balance", "99,900.45"}};
        // Each value is searched for after the end of the one before, so a short value such as "1"
        // cannot match inside an earlier column.
        qsizetype from = 0;
        for (const auto& [heading, value] : firstRow) {
            const qsizetype column = first.indexOf(value, from);
            // Each value must begin exactly where its heading begins.
            QCOMPARE(column, header.indexOf(heading));
            from = column + value.size();
        }
        // The totals line has no label, so the total payment is its first text.
        QVERIFY(totals.trimmed().startsWith("215,838.19"));
        QCOMPARE(totals.indexOf("215,838.19"), header.indexOf("Payment"));
        // Total interest is the total paid minus the principal: 215,838.19 − 100,000.00 =
        // 115,838.19.
        QCOMPARE(totals.indexOf("115,838.19"), header.indexOf("Interest"));
        QCOMPARE(totals.indexOf("100,000.00"), header.indexOf("Principal"));
        // The search starts at the Balance heading, so the ".00" of the earlier totals cannot
        // match.
        QCOMPARE(totals.indexOf(".00", header.indexOf("Balance")), header.indexOf("Balance"));
        QVERIFY(schedule.constLast().contains("-- End of Table --"));
    }

    // The command neither ends nor discards its document: when it ends, the printer gets what
    // was written, without the end line.
    void missingRowShowsTheErrorBoxAndHandsOverTheLinesWritten() {
        // Solved for 12 periods, after which n is raised to 24 without solving again.
        LoanState state = SolvedForPayment(100000, 6, 12);
        state.n = 24;  // typed in without solving again
        // The command is expected to show its error box partway through the schedule.
        const SeenBox box = RunClosingBox([&] { PrintScheduleCommand(nullptr, state); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("A print error occured"));
        // The job is still sent, so the scheduler gets the partial document.
        QVERIFY2(cups_.WaitForJobs(), qPrintable(cups_.Error()));
        const QStringList pages = PdfPages(cups_.OutputFile(kPrinter));
        // Removing the output leaves no file for the last test, which checks that none exists.
        QVERIFY(QFile::remove(cups_.OutputFile(kPrinter)));
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Amortization Table - Quillory"));
        // The lines written before the failure still reach the page.
        QVERIFY(pages[0].contains("100,000.00"));  // the totals row, row 13
        // The end line is never written, because the failure came first.
        QVERIFY(!pages[0].contains("-- End of Table --"));
    }

    void withoutAPrinterBothCommandsShowTheErrorBox() {
        // Removing the only printer leaves no default printer, so neither command has anywhere to
        // print.
        QVERIFY2(cups_.RemovePrinter(kPrinter), qPrintable(cups_.Error()));
        QVERIFY(QPrinterInfo::defaultPrinter().isNull());
        const LoanState state = SolvedForPayment(100000, 6, 360);
        // Both commands take the same arguments, so they can be run in turn from one list.
        for (const auto& command : {PrintResultsCommand, PrintScheduleCommand}) {
            const SeenBox box = RunClosingBox([&] { command(nullptr, state); });
            QVERIFY(box.shown);
            QCOMPARE(box.text, QStringLiteral("A print error occured"));
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        // The earlier tests moved or removed their output, so a file here could only come from
        // these failed commands.
        QVERIFY(!QFile::exists(cups_.OutputFile(kPrinter)));
    }
};

}  // namespace tavrino::print

QTEST_MAIN(tavrino::print::PrintPathTest)
#include "print_path_test.moc"

// The print commands through the real print path: Qt, CUPS and a virtual PDF printer, on a
// private scheduler that this test starts and stops, never the user's printers.
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <optional>

#include "cups_destination.h"
#include "cups_printer_facility.h"
#include "loan_fixture.h"
#include "modal_box.h"
#include "pdf_text.h"
#include "print_commands.h"
#include "print_job.h"
#include "private_cups_scheduler.h"
#include "publisher.h"
#include "results_report.h"
#include "schedule_procedures.h"
#include "schedule_report.h"
#include "solve.h"

namespace tavrino::ui {

using print::CupsDestination;
using print::CupsPrinterFacility;
using print::kMortgageResultLines;
using print::LineWith;
using print::PdfPages;
using print::PrinterFacility;
using print::PrivateCupsScheduler;
using print::ReportWriter;
using print::WriteResultsReport;
using print::WriteScheduleReport;

enum class Report { Results, Schedule };
enum class Ending { EndDocument, Discard, LeftOpen };
enum class Fault {
    PrinterRejectsJobs,
    PrinterStartsRejecting,
    SchedulerStops,
    NoPrinter,
    PrinterDisabled
};

namespace {

const QString kPrinter = QStringLiteral("TavrinoPDF");

ReportWriter Writer(Report report, const LoanState& state) {
    return [report, &state](PrinterFacility& out) {
        if (report == Report::Results) {
            WriteResultsReport(out, state, {}, print::kPublisherSiteName);
        } else {
            WriteScheduleReport(out, state, {}, print::kPublisherSiteName);
        }
    };
}

// The text that only a whole document of the report holds: its last line.
QString LastLineOf(Report report) {
    return report == Report::Results ? QStringLiteral("Total interest:")
                                     : QStringLiteral("-- End of Table --");
}

// The id of a job as lpstat lists it, "TavrinoPDF-12 root 1024 ...".
int JobId(const QString& listed) {
    const QString name = listed.section(QLatin1Char(' '), 0, 0);
    return name.section(QLatin1Char('-'), -1).toInt();
}

int LastJobId(const QStringList& jobs) {
    int last = 0;
    for (const QString& job : jobs) {
        last = std::max(last, JobId(job));
    }
    return last;
}

// The print commands' facility, with a fault that strikes once the four heading lines are written,
// while the report is still going. It counts what the facility took without failing.
class FaultWhileWriting : public PrinterFacility {
public:
    static constexpr int kLinesBeforeFault = 4;

    FaultWhileWriting(PrinterFacility& printer, std::function<void()> fault)
        : printer_(printer), fault_(std::move(fault)) {}

    void ReserveWidth(int characters) override { printer_.ReserveWidth(characters); }
    void WriteItem(std::string_view text) override {
        printer_.WriteItem(text);
        ++taken_;
    }
    void ZoneAdvance() override {
        printer_.ZoneAdvance();
        ++taken_;
    }
    void EndLine() override {
        printer_.EndLine();
        ++taken_;
        if (++lines_ == kLinesBeforeFault && fault_) {
            fault_();
        }
    }
    void EndDocument() override { printer_.EndDocument(); }

    // Items, zone advances and line ends taken.
    int Taken() const { return taken_; }

private:
    PrinterFacility& printer_;
    std::function<void()> fault_;
    int lines_ = 0;
    int taken_ = 0;
};

// Points QDir::tempPath() at another folder for as long as it lives.
class TemporaryFolderAt {
public:
    explicit TemporaryFolderAt(const QString& path)
        : hadOne_(qEnvironmentVariableIsSet("TMPDIR")), previous_(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", path.toLocal8Bit());
    }
    ~TemporaryFolderAt() {
        if (hadOne_) {
            qputenv("TMPDIR", previous_);
        } else {
            qunsetenv("TMPDIR");
        }
    }

private:
    bool hadOne_;
    QByteArray previous_;
};

// An lpoptions file of the user's, for as long as it lives.
class UserOptions {
public:
    explicit UserOptions(const QString& line)
        : path_(QDir::home().filePath(QStringLiteral(".cups/lpoptions"))) {
        QDir::home().mkpath(QStringLiteral(".cups"));
        QFile file(path_);
        written_ = file.open(QIODevice::WriteOnly) && file.write(line.toUtf8() + '\n') > 0;
    }
    ~UserOptions() { QFile::remove(path_); }
    bool Written() const { return written_; }

private:
    QString path_;
    bool written_ = false;
};

}  // namespace

class PrintPathTest : public QObject {
    Q_OBJECT

private:
    // Runs one command, which must print without a message, and returns the pages it printed.
    QStringList PrintedPages(const std::function<void()>& command, const QString& name) {
        const SeenBox box = RunClosingBox(command);
        if (box.shown) {
            qWarning() << "unexpected box:" << box.text;
            return {};
        }
        if (!cups_.WaitForJobs()) {
            qWarning() << cups_.Error();
            return {};
        }
        const QString kept = out_.filePath(name);
        if (!QFile::rename(cups_.OutputFile(kPrinter), kept)) {
            qWarning() << "no output in" << cups_.OutputFile(kPrinter);
            return {};
        }
        return PdfPages(kept);
    }

    PrivateCupsScheduler cups_;
    QTemporaryDir out_;

private slots:
    void initTestCase() {
        QString reason;
        if (!cups_.Start() || !cups_.AddPdfPrinter(kPrinter)) {
            reason = QStringLiteral("cannot start a private CUPS scheduler: ") + cups_.Error();
        }
        if (!reason.isEmpty()) {
            if (qEnvironmentVariable("CI") == QStringLiteral("true")) {
                QFAIL(qPrintable(reason));
            }
            QSKIP(qPrintable(reason));
        }
        cups_.UseInThisProcess();
        // Nothing but the private printer may be reached.
        QCOMPARE(QPrinterInfo::availablePrinterNames(), QStringList{kPrinter});
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), kPrinter);
    }

    // Undoes what a test did to the scheduler, so that the next one finds it running with its one
    // printer as the default, accepting jobs, enabled, on its own paper, and nothing printed.
    void cleanup() {
        if (!cups_.Running()) {
            QVERIFY2(cups_.Start(), qPrintable(cups_.Error()));
        }
        QVERIFY2(cups_.AddPdfPrinter(kPrinter), qPrintable(cups_.Error()));
        QVERIFY2(cups_.WaitForJobs(), qPrintable(cups_.Error()));
        QFile::remove(cups_.OutputFile(kPrinter));
    }

    void printsBothReportsOnTheDefaultPrinter() {
        const LoanState state = SolvedForPayment(100000, 6, 360);

        const QStringList results =
            PrintedPages([&] { PrintResultsCommand(nullptr, state); }, "results.pdf");
        QCOMPARE(results.size(), 1);
        QVERIFY(results[0].contains("Tavrino Results - Quillory"));
        const QList<QPair<QString, QString>>& lines = kMortgageResultLines;
        const qsizetype values =
            LineWith(results[0], "Present loan balance:").indexOf("100,000.00");
        QVERIFY(values > 0);
        for (const auto& [label, value] : lines) {
            const QString line = LineWith(results[0], label);
            QVERIFY2(!line.isEmpty(), qPrintable(label));
            QCOMPARE(line.indexOf(value, line.indexOf(label) + label.size()), values);
        }

        const QStringList schedule =
            PrintedPages([&] { PrintScheduleCommand(nullptr, state); }, "schedule.pdf");
        QVERIFY(schedule.size() > 1);
        QVERIFY(schedule[0].contains("Amortization Table - Quillory"));
        const QString header = LineWith(schedule[0], "Principal");
        const QString first = LineWith(schedule[0], "99,900.45");
        // Anywhere in the document: on the printer's paper the end line may begin a page.
        const QString totals = LineWith(schedule.join(QLatin1Char('\n')), "215,838.19");
        const QList<QPair<QString, QString>> firstRow = {{"Period", "1"},
                                                         {"Payment", "599.55"},
                                                         {"Interest", "500.00"},
                                                         {"Principal", "99.55"},
                                                         {"Balance", "99,900.45"}};
        qsizetype from = 0;
        for (const auto& [heading, value] : firstRow) {
            const qsizetype column = first.indexOf(value, from);
            QCOMPARE(column, header.indexOf(heading));
            from = column + value.size();
        }
        QVERIFY(totals.trimmed().startsWith("215,838.19"));
        QCOMPARE(totals.indexOf("215,838.19"), header.indexOf("Payment"));
        QCOMPARE(totals.indexOf("115,838.19"), header.indexOf("Interest"));
        QCOMPARE(totals.indexOf("100,000.00"), header.indexOf("Principal"));
        QCOMPARE(totals.indexOf(".00", header.indexOf("Balance")), header.indexOf("Balance"));
        QVERIFY(schedule.constLast().contains("-- End of Table --"));
    }

    // A typeset report goes to the same printer, its pages numbered.
    void printsATypesetReportOnTheDefaultPrinter() {
        const QStringList pages = PrintedPages(
            [] {
                PrintDocumentCommand(
                    nullptr,
                    [](QTextDocument& document) {
                        QTextCursor(&document).insertText("Loan Comparison - Quillory");
                    },
                    "Printing the comparison");
            },
            "typeset.pdf");
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Loan Comparison - Quillory"));
        QVERIFY(pages[0].contains("Page 1 of 1"));
    }

    // The command neither ends nor discards its document: when it ends, the printer gets what
    // was written, without the end line.
    void missingRowShowsTheErrorBoxAndHandsOverTheLinesWritten() {
        LoanState state = SolvedForPayment(100000, 6, 12);
        state.n = 24;  // typed in without solving again
        const SeenBox box = RunClosingBox([&] { PrintScheduleCommand(nullptr, state); });
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("A print error occured"));
        QVERIFY2(cups_.WaitForJobs(), qPrintable(cups_.Error()));
        const QStringList pages = PdfPages(cups_.OutputFile(kPrinter));
        QVERIFY(QFile::remove(cups_.OutputFile(kPrinter)));
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Amortization Table - Quillory"));
        QVERIFY(pages[0].contains("100,000.00"));  // the totals row, row 13
        QVERIFY(!pages[0].contains("-- End of Table --"));
    }

    void withoutAPrinterBothCommandsShowTheErrorBox() {
        QVERIFY2(cups_.RemovePrinter(kPrinter), qPrintable(cups_.Error()));
        QVERIFY(QPrinterInfo::defaultPrinter().isNull());
        const LoanState state = SolvedForPayment(100000, 6, 360);
        for (const auto& command : {PrintResultsCommand, PrintScheduleCommand}) {
            const SeenBox box = RunClosingBox([&] { command(nullptr, state); });
            QVERIFY(box.shown);
            QCOMPARE(box.text, QStringLiteral("A print error occured"));
            QCOMPARE(box.title, QStringLiteral("Error"));
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        QVERIFY(!QFile::exists(cups_.OutputFile(kPrinter)));
    }

    void faultsOfTheJob_data() {
        QTest::addColumn<Report>("report");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("box");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("writes");  // the facility takes lines before it fails
        QTest::addColumn<bool>("jobTaken");

        for (const auto& [report, command] :
             {std::pair(Report::Results, "Print"), std::pair(Report::Schedule, "Print Table")}) {
            const auto row = [command](const char* fault) -> QTestData& {
                return QTest::addRow("%s: %s", command, fault);
            };
            row("printer rejects jobs")
                << report << Fault::PrinterRejectsJobs << true << 0 << false << false;
            row("printer starts rejecting jobs while the report is written")
                << report << Fault::PrinterStartsRejecting << true << 0 << true << false;
            row("scheduler stops while the report is written")
                << report << Fault::SchedulerStops << true << 0 << true << false;
            row("no printer") << report << Fault::NoPrinter << true << 0 << false << false;
            // A stopped printer keeps the job until it starts: the job was taken.
            row("printer disabled")
                << report << Fault::PrinterDisabled << false << 1 << true << true;
        }
    }

    // The print commands' own steps, RunPrintJob on CupsPrinterFacility, with the fault struck
    // where the commands give no hold: before the report, or while it is written.
    void faultsOfTheJob() {
        QFETCH(Report, report);
        QFETCH(Fault, fault);
        QFETCH(bool, box);
        QFETCH(int, beeps);
        QFETCH(bool, writes);
        QFETCH(bool, jobTaken);

        const std::optional<QStringList> jobsBefore = cups_.Jobs(QStringLiteral("all"));
        QVERIFY2(jobsBefore, qPrintable(cups_.Error()));
        bool struck = true;
        std::function<void()> whileWriting;
        switch (fault) {
            case Fault::PrinterRejectsJobs:
                struck = cups_.Reject(kPrinter);
                break;
            case Fault::PrinterStartsRejecting:
                whileWriting = [&] { struck = cups_.Reject(kPrinter); };
                break;
            case Fault::SchedulerStops:
                whileWriting = [&] { struck = cups_.Stop(); };
                break;
            case Fault::NoPrinter:
                struck = cups_.RemovePrinter(kPrinter);
                break;
            case Fault::PrinterDisabled:
                struck = cups_.Disable(kPrinter);
                break;
        }
        QVERIFY2(struck, qPrintable(cups_.Error()));

        const LoanState state = SolvedForPayment(100000, 6, 360);
        int beeped = 0;
        int taken = 0;
        const SeenBox seen = RunClosingBox([&] {
            CupsPrinterFacility printer;
            FaultWhileWriting out(printer, whileWriting);
            RunPrintJob(nullptr, out, {Writer(report, state)}, [&] { ++beeped; }, {});
            taken = out.Taken();
        });
        QVERIFY2(struck, qPrintable(cups_.Error()));

        QCOMPARE(seen.shown, box);
        if (box) {
            QCOMPARE(seen.text, QStringLiteral("A print error occured"));
        }
        QCOMPARE(beeped, beeps);
        QCOMPARE(taken > 0, writes);

        if (!cups_.Running()) {
            QVERIFY2(cups_.Start(), qPrintable(cups_.Error()));
        }
        const std::optional<QStringList> jobsAfter = cups_.Jobs(QStringLiteral("all"));
        QVERIFY2(jobsAfter, qPrintable(cups_.Error()));
        QCOMPARE(LastJobId(*jobsAfter) > LastJobId(*jobsBefore), jobTaken);
        if (jobTaken) {
            // Held until the printer starts, and then printed whole.
            QVERIFY(!QFile::exists(cups_.OutputFile(kPrinter)));
            QVERIFY2(cups_.Enable(kPrinter), qPrintable(cups_.Error()));
            QVERIFY2(cups_.WaitForJobs(), qPrintable(cups_.Error()));
            const QStringList pages = PdfPages(cups_.OutputFile(kPrinter));
            QVERIFY(!LineWith(pages.join(QLatin1Char('\n')), LastLineOf(report)).isEmpty());
        }
    }

    void documentGoesAsTheFacilityIsTold_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("jobTaken");

        QTest::newRow("ended") << Ending::EndDocument << true;
        // What a failed report leaves: it is handed over as far as it was written.
        QTest::newRow("left open") << Ending::LeftOpen << true;
        QTest::newRow("discarded") << Ending::Discard << false;
    }

    // The document is handed over, or not, and its temporary file is gone either way.
    void documentGoesAsTheFacilityIsTold() {
        QFETCH(Ending, ending);
        QFETCH(bool, jobTaken);

        const std::optional<QStringList> jobsBefore = cups_.Jobs(QStringLiteral("all"));
        QVERIFY2(jobsBefore, qPrintable(cups_.Error()));
        const QTemporaryDir temporary;
        {
            const TemporaryFolderAt folder(temporary.path());
            CupsPrinterFacility printer;
            WriteResultsReport(printer, SolvedForPayment(100000, 6, 360), {},
                               print::kPublisherSiteName);
            QCOMPARE(QDir(temporary.path()).entryList(QDir::Files).size(), 1);
            if (ending == Ending::EndDocument) {
                printer.EndDocument();
            } else if (ending == Ending::Discard) {
                printer.Discard();
            }
        }
        QCOMPARE(QDir(temporary.path()).entryList(QDir::Files), QStringList());

        const std::optional<QStringList> jobsAfter = cups_.Jobs(QStringLiteral("all"));
        QVERIFY2(jobsAfter, qPrintable(cups_.Error()));
        QCOMPARE(LastJobId(*jobsAfter) > LastJobId(*jobsBefore), jobTaken);
        QVERIFY2(cups_.WaitForJobs(), qPrintable(cups_.Error()));
        const QStringList pages = PdfPages(cups_.OutputFile(kPrinter));
        QCOMPARE(!LineWith(pages.join(QLatin1Char('\n')), LastLineOf(Report::Results)).isEmpty(),
                 jobTaken);
    }

    // A long Print Table shows its progress; cancelled there, it is withdrawn: no job reaches the
    // scheduler, nothing is printed, and there is neither a box nor a beep.
    void cancelledPrintTableLeavesNoJob() {
        const std::optional<QStringList> jobsBefore = cups_.Jobs(QStringLiteral("all"));
        QVERIFY2(jobsBefore, qPrintable(cups_.Error()));
        const LoanState state = SolvedForPayment(100000, 6, 200'000);
        QTimer canceller;
        bool cancelled = false;
        QObject::connect(&canceller, &QTimer::timeout, [&cancelled] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                if (dialog != nullptr && dialog->isVisible() && dialog->value() > 0 && !cancelled) {
                    cancelled = true;
                    dialog->cancel();
                }
            }
        });
        canceller.start(10);
        const SeenBox box = RunClosingBox([&] { PrintScheduleCommand(nullptr, state); });
        QVERIFY(cancelled);
        QVERIFY(!box.shown);

        const std::optional<QStringList> jobsAfter = cups_.Jobs(QStringLiteral("all"));
        QVERIFY2(jobsAfter, qPrintable(cups_.Error()));
        QCOMPARE(LastJobId(*jobsAfter), LastJobId(*jobsBefore));
        QVERIFY2(cups_.WaitForJobs(), qPrintable(cups_.Error()));
        QVERIFY(!QFile::exists(cups_.OutputFile(kPrinter)));
    }

    // Sizes and printable areas of the virtual printer's driver (Generic-PDF_Printer-PDF.ppd):
    // every paper has borders of 18 points at the sides and 36 at the top and bottom.
    void documentIsLaidOutOnTheDefaultPaper_data() {
        QTest::addColumn<QString>("printerDefault");  // as lpadmin takes it; empty: as added
        QTest::addColumn<QString>("userMedia");       // the user's lpoptions; empty: none
        QTest::addColumn<QPageSize::PageSizeId>("paper");

        QTest::newRow("the printer's own default, US Letter") << ""
                                                              << "" << QPageSize::Letter;
        QTest::newRow("the printer's default set to A4") << "PageSize=A4"
                                                         << "" << QPageSize::A4;
        QTest::newRow("the user's media option before the printer's")
            << "PageSize=A4"
            << "iso_a5_148x210mm" << QPageSize::A5;
    }

    void documentIsLaidOutOnTheDefaultPaper() {
        QFETCH(QString, printerDefault);
        QFETCH(QString, userMedia);
        QFETCH(QPageSize::PageSizeId, paper);

        if (!printerDefault.isEmpty()) {
            QVERIFY2(cups_.SetPrinterOption(kPrinter, printerDefault), qPrintable(cups_.Error()));
        }
        std::optional<UserOptions> options;
        if (!userMedia.isEmpty()) {
            options.emplace(QStringLiteral("Dest %1 media=%2").arg(kPrinter, userMedia));
            QVERIFY(options->Written());
        }
        const std::optional<QPageLayout> layout = CupsDestination::Default().PageLayout();
        QVERIFY(layout);
        QCOMPARE(layout->pageSize().id(), paper);
        QCOMPARE(layout->orientation(), QPageLayout::Portrait);
        const QMarginsF margins = layout->margins(QPageLayout::Point);
        QCOMPARE(qRound(margins.left()), 18);
        QCOMPARE(qRound(margins.right()), 18);
        QCOMPARE(qRound(margins.top()), 36);
        QCOMPARE(qRound(margins.bottom()), 36);
    }
};

}  // namespace tavrino::ui

QTEST_MAIN(tavrino::ui::PrintPathTest)
#include "print_path_test.moc"

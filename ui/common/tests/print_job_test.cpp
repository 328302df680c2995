#include "print_job.h"

#include <QApplication>
#include <QCursor>
#include <QtTest>

#include "modal_box.h"
#include "recording_facility.h"
#include "results_report.h"
#include "schedule_report.h"

namespace tavrino::ui {

using print::PrinterFacility;
using print::RecordingFacility;
using print::ReportWriter;

enum class Report { Results, Schedule };

namespace {

ReportWriter Writer(Report report, const LoanState& state) {
    return [report, &state](PrinterFacility& out) {
        if (report == Report::Results) {
            print::WriteResultsReport(out, state, {}, "Quillory");
        } else {
            print::WriteScheduleReport(out, state, {}, "Quillory");
        }
    };
}

bool BusyCursorShows() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Operations of the twelve lines of the results report; the end of the document comes next.
constexpr int kResultsLineOperations = 56;

}  // namespace

class PrintJobTest : public QObject {
    Q_OBJECT

private slots:
    void successWritesEndsThenBeepsUnderTheBusyCursor() {
        const LoanState state;
        RecordingFacility out;
        bool busyWhileWriting = false;
        int beeps = 0;
        bool endedBeforeBeep = false;
        const SeenBox box = RunClosingBox([&] {
            RunPrintJob(
                nullptr, out,
                {[&](PrinterFacility& facility) {
                     busyWhileWriting = BusyCursorShows();
                     Writer(Report::Results, state)(facility);
                 },
                 print::kResultsReportLines},
                [&] {
                    ++beeps;
                    endedBeforeBeep = out.DocumentEnded();
                },
                QStringLiteral("Printing the results"));
        });
        QVERIFY(!box.shown);
        QCOMPARE(out.Lines().size(), 12u);
        QCOMPARE(out.Operations(), kResultsLineOperations + 1);
        QVERIFY(busyWhileWriting);
        QCOMPARE(beeps, 1);
        QVERIFY(endedBeforeBeep);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void failureShowsTheErrorBoxAndStops_data() {
        QTest::addColumn<Report>("report");
        QTest::addColumn<int>("failAt");
        QTest::addColumn<int>("operations");  // all the facility was asked to do
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("details");  // the printer's reason; none for other failures

        const QString reason = "the recording facility fails here";
        QTest::newRow("printer fails at the first line")
            << Report::Results << 1 << 1 << 0 << reason;
        QTest::newRow("printer fails in the middle") << Report::Results << 20 << 20 << 5 << reason;
        QTest::newRow("printer fails to end the document")
            << Report::Results << kResultsLineOperations + 1 << kResultsLineOperations + 1 << 12
            << reason;
        // Heading lines: [end], [zone] title [end], [end], five zones and headings [end].
        QTest::newRow("schedule holds no row") << Report::Schedule << 0 << 16 << 4 << QString();
    }

    void failureShowsTheErrorBoxAndStops() {
        QFETCH(Report, report);
        QFETCH(int, failAt);
        QFETCH(int, operations);
        QFETCH(int, lines);
        QFETCH(QString, details);

        const LoanState state;
        RecordingFacility out(failAt);
        int beeps = 0;
        const SeenBox box = RunClosingBox(
            [&] { RunPrintJob(nullptr, out, {Writer(report, state)}, [&] { ++beeps; }, {}); });

        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("A print error occured"));
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.detailedText, details);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!box.busyCursor);
        QCOMPARE(out.Operations(), operations);
        QCOMPARE(out.Lines().size(), static_cast<std::size_t>(lines));
        QVERIFY(!out.DocumentEnded());
        QCOMPARE(beeps, 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

}  // namespace tavrino::ui

QTEST_MAIN(tavrino::ui::PrintJobTest)
#include "print_job_test.moc"

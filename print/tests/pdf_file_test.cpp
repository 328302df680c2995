#include "pdf_file.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "closed_folder.h"
#include "file_output.h"
#include "loan_error.h"
#include "loan_fixture.h"
#include "pdf_text.h"
#include "qprinter_state.h"
#include "qt_printer_facility.h"
#include "recording_facility.h"
#include "results_report.h"
#include "schedule_csv.h"
#include "schedule_report.h"

namespace tavrino::print {

namespace {

const ReportStyle kStyle{.format = {}, .publisherName = "Quillory"};

Report Results(const LoanState& state) {
    return ResultsReport(state, kStyle);
}

Report Schedule(const LoanState& state) {
    return ScheduleReport(state, kStyle);
}

// The pages of one report as the print commands lay it out for the printer: a QPrinter at high
// resolution writing a PDF on the paper of the printer.
QStringList PrintedPages(const QString& path, const QPageLayout& paper, const Report& report) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(paper);
    const QPrinterState printerState(printer);
    QtPrinterFacility facility(printer, printerState);
    report.write(facility);
    facility.EndDocument();
    return PdfPages(path);
}

bool SavePdf(const QString& path, const std::vector<Report>& reports,
             const WorkControl& control = {}) {
    return files::WriteOutputFile(path, [&](QIODevice& out) {
        WriteReportsPdf(out, FilePaper(), reports, control);
        return true;
    });
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

}  // namespace

class PdfFileTest : public QObject {
    Q_OBJECT

private slots:
    // Each report keeps the pages it has on the printer, the schedule's own font and orientation
    // included: amounts of a hundred billion make it too wide for upright paper.
    void reportsFollowOneAnotherAsPrinted_data() {
        QTest::addColumn<double>("pv");
        QTest::newRow("mortgage") << 100000.0;
        QTest::newRow("too wide for upright paper") << 123456789012.0;
    }

    void reportsFollowOneAnotherAsPrinted() {
        QFETCH(double, pv);
        const LoanState state = SolvedForPayment(pv, 6, 360);
        QTemporaryDir dir;
        const QString saved = dir.filePath("loan.pdf");
        QVERIFY(SavePdf(saved, {Results(state), Schedule(state)}));

        const QStringList results =
            PrintedPages(dir.filePath("results.pdf"), FilePaper(), Results(state));
        const QStringList schedule =
            PrintedPages(dir.filePath("schedule.pdf"), FilePaper(), Schedule(state));
        QCOMPARE(results.size(), 1);
        QVERIFY(schedule.size() > 1);
        QCOMPARE(PdfPages(saved), results + schedule);

        const QList<PdfWord> words = PdfWords(saved);
        QVERIFY(!words.isEmpty());
        const QSizeF upright = words.first().pageSize;
        QVERIFY(upright.width() < upright.height());
        const QSizeF last = words.last().pageSize;
        QCOMPARE(last.width() > last.height(), pv > 1e9);
    }

    // A page painted whole stands between the reports on a page of its own, upright even after a
    // report too wide for upright paper, and is given the page within its margins.
    void paintedPageHasAPageOfItsOwn() {
        const LoanState wide = SolvedForPayment(123456789012.0, 6, 12);
        QTemporaryDir dir;
        const QString path = dir.filePath("loan.pdf");
        QRectF area;
        const PagePainter picture = [&area](QPainter& painter, const QRectF& page) {
            area = page;
            painter.drawText(page, Qt::AlignCenter, "a picture");
        };
        QVERIFY(files::WriteOutputFile(path, [&](QIODevice& out) {
            WritePdf(out, FilePaper(), {}, {Schedule(wide), picture, Results(wide)});
            return true;
        }));

        const QStringList pages = PdfPages(path);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].contains("Amortization Table"));
        QCOMPARE(pages[1].simplified(), QString("a picture"));
        QVERIFY(pages[2].contains("Tavrino Results"));
        const QList<PdfWord> words = PdfWords(path);
        for (const PdfWord& word : words) {
            QCOMPARE(word.pageSize.width() > word.pageSize.height(), word.page == 0);
        }
        // One zone of 14 characters of 6.02 points in, as the reports' text; down to the margin.
        const double zone = 14 * 6.02 / 72 * 1200;
        QVERIFY2(std::abs(area.left() - zone) <= 14, qPrintable(QString::number(area.left())));
        QCOMPARE(area.top(), 0.0);
        const QSizeF printable = FilePaper().paintRectPixels(1200).size();
        QVERIFY2(std::abs(area.right() - printable.width()) <= 1 &&
                     std::abs(area.height() - printable.height()) <= 1,
                 qPrintable(QString("%1 x %2").arg(area.width()).arg(area.height())));
    }

    // Numbered pages: each page, across and upright, says its number at its own foot.
    void numberedPagesSayTheirNumberOnTheirOwnPaper() {
        const LoanState wide = SolvedForPayment(123456789012.0, 6, 12);
        QTemporaryDir dir;
        const QString path = dir.filePath("loan.pdf");
        const PagePainter picture = [](QPainter& painter, const QRectF& page) {
            painter.drawText(page, Qt::AlignCenter, "a picture");
        };
        QVERIFY(files::WriteOutputFile(path, [&](QIODevice& out) {
            WritePdf(out, FilePaper(), {.title = "Loan", .numberedPages = true},
                     {Schedule(wide), picture, Results(wide)});
            return true;
        }));
        const QStringList pages = PdfPages(path);
        QCOMPARE(pages.size(), 3);
        for (qsizetype page = 0; page < pages.size(); ++page) {
            QVERIFY2(pages[page].contains(QString("Page %1 of 3").arg(page + 1)),
                     qPrintable(pages[page]));
        }
        for (const PdfWord& word : PdfWords(path)) {
            if (word.text == "Page") {
                QVERIFY(word.box.right() < word.pageSize.width());
                QVERIFY(word.box.bottom() < word.pageSize.height());
                // At the foot: below every other word of its page.
                QVERIFY(word.box.top() > word.pageSize.height() / 2);
            }
        }
    }

    // What pdftotext reads from the saved file is what the report wrote, line for line.
    void savedTextIsThePrintedLines() {
        const LoanState state = SolvedForPayment(100000, 6, 360);
        QTemporaryDir dir;
        const QString saved = dir.filePath("results.pdf");
        QVERIFY(SavePdf(saved, {Results(state)}));
        RecordingFacility recorded;
        Results(state).write(recorded);

        QStringList printed;
        for (const std::string& line : recorded.Lines()) {
            printed << QString::fromStdString(line);
        }
        QStringList read = PdfPages(saved).value(0).split('\n');
        // pdftotext places the first column at the left margin and leaves out the blank lines
        // before the first text and trailing blanks; the lines match otherwise.
        while (!printed.isEmpty() && printed.first().isEmpty()) {
            printed.removeFirst();
        }
        while (!read.isEmpty() && read.last().trimmed().isEmpty()) {
            read.removeLast();
        }
        const qsizetype indent = read.value(0).indexOf(printed.value(0).trimmed()) -
                                 printed.value(0).indexOf(printed.value(0).trimmed());
        QVERIFY(indent >= 0);
        QCOMPARE(read.size(), printed.size());
        for (qsizetype k = 0; k < read.size(); ++k) {
            QCOMPARE(read[k].mid(indent).trimmed(), printed[k].trimmed());
            const QRegularExpression text("\\S");
            QCOMPARE(read[k].indexOf(text),
                     printed[k].isEmpty() ? -1 : printed[k].indexOf(text) + indent);
        }
    }

    void stoppedWritingLeavesTheOldFileAlone() {
        const LoanState state = SolvedForPayment(100000, 6, 360);
        QTemporaryDir dir;
        const QString path = dir.filePath("loan.pdf");
        int told = 0;
        std::stop_source stop;
        const WorkControl stopAfter100{.stop = stop.get_token(), .progress = [&](double) {
                                           if (++told == 100) {
                                               stop.request_stop();
                                           }
                                       }};
        QVERIFY(!SavePdf(path, {Results(state), Schedule(state)}, stopAfter100));
        QCOMPARE(told, 100);
        QVERIFY(!QFile::exists(path));

        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(!SavePdf(path, {Results(state), Schedule(state)}, stopAfter100));
        QCOMPARE(Contents(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"loan.pdf"});
    }

    // A failure names the file and says why; an old file of that name stays as it was.
    void failureNamesTheFileAndTheReason() {
        QTemporaryDir dir;
        const QString path = dir.filePath("schedule.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        LoanState state = SolvedForPayment(1000, 12, 12);
        state.n = 24;  // more periods than the schedule holds
        try {
            files::WriteOutputFile(path, [&](QIODevice& out) {
                WriteScheduleCsv(out, state.Schedule, state.n);
                return true;
            });
            QFAIL("no failure");
        } catch (const files::FileError& failure) {
            QCOMPARE(failure.Path(), path);
            QVERIFY(!failure.Reason().isEmpty());
        }
        QCOMPARE(Contents(path), QByteArray("old"));

        const ClosedFolder closed;
        const QString inside = closed.FilePath("loan.pdf");
        try {
            SavePdf(inside, {Results(state)});
            QFAIL("no failure");
        } catch (const files::FileError& failure) {
            QCOMPARE(failure.Path(), inside);
            QCOMPARE(failure.Reason(), QString("Permission denied"));
        }
        QVERIFY(closed.Files().isEmpty());
    }

    void paperOfTheRegionalSettings() {
        // The test programs see no printer (tavrino_sealed_printing).
        const QPageLayout paper = FilePaper();
        const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
        QCOMPARE(paper.pageSize().id(), inches ? QPageSize::Letter : QPageSize::A4);
        QCOMPARE(paper.orientation(), QPageLayout::Portrait);
        QCOMPARE(paper.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
    }
};

}  // namespace tavrino::print

QTEST_MAIN(tavrino::print::PdfFileTest)
#include "pdf_file_test.moc"

/*
 * Prints reports through QtPrinterFacility into PDF files written by QPrinter, then checks the
 * text read back from them. Each test sets up a QPrinter, builds a QPrinterState over it and the
 * facility over both, writes through the facility, ends the document, and reads the pages or
 * placed words back with the pdf_text helpers. Columns are compared as character offsets within
 * lines of extracted text, which matches the layout only because the facility's font has a fixed
 * pitch, as the first test checks. The last two tests check that output which cannot be written
 * makes the very first EndLine throw PrintError.
 */
#include "qt_printer_facility.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "loan_fixture.h"
#include "pdf_text.h"
#include "qprinter_state.h"
#include "results_report.h"
#include "schedule_procedures.h"
#include "schedule_report.h"
#include "solve.h"

namespace tavrino::print {

namespace {

// Writes a report through the facility on a PDF printer and reads the pages back.
template <typename WriteReport>
QStringList PrintToPdf(const QString& path, WriteReport write) {
    // The output format and file are set before QPrinterState and the facility are built over the
    // printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const QPrinterState printerState(printer);
    QtPrinterFacility facility(printer, printerState);
    write(facility);
    // The document must be ended before the file is read back.
    facility.EndDocument();
    return PdfPages(path);
}

// The column where `text` begins in the line of `page` that holds it, or -1.
qsizetype ColumnOf(const QString& page, const QString& text) {
    // LineWith gives an empty line when no line holds the text, and searching an empty line gives
    // -1.
    return LineWith(page, text).indexOf(text);
}

}  // namespace

class QtPrinterFacilityTest : public QObject {
    Q_OBJECT

private slots:
    void fontHasAFixedPitch() {
        const QFontInfo info(QtPrinterFacility::Font());
        // On failure the message shows the family that was actually matched.
        QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
    }

    void resultsReportValuesStartInOneColumn() {
        QTemporaryDir dir;
        const LoanState state = SolvedForPayment(100000, 6, 360);
        const QStringList pages = PrintToPdf(
            dir.filePath("results.pdf"),
            [&](PrinterFacility& out) { WriteResultsReport(out, state, {}, "Quillory"); });
        QCOMPARE(pages.size(), 1);
        const QString& page = pages[0];

        // The title begins in the label column, zone 2.
        const qsizetype labels = ColumnOf(page, "Tavrino Results - Quillory");
        QVERIFY(labels >= 0);
        const QList<QPair<QString, QString>>& lines = kMortgageResultLines;
        const QString firstLine = LineWith(page, lines[0].first);
        // The column where the values begin, taken from the first result line.
        const qsizetype values = firstLine.indexOf(lines[0].second);
        // Labels at zone 2, values at zone 5: three zones of 14 characters apart.
        QCOMPARE(values - labels, 42);
        for (const auto& [label, value] : lines) {
            const QString line = LineWith(page, label);
            // Every label begins under the title.
            QCOMPARE(line.indexOf(label), labels);
            // The search starts after the label, so text inside the label cannot match the value.
            QCOMPARE(line.indexOf(value, labels + label.size()), values);
        }
    }

    void scheduleContinuesOnNewPagesWithColumnsUnderTheirHeadings() {
        QTemporaryDir dir;
        const LoanState state = SolvedForPayment(100000, 6, 360);
        const QStringList pages = PrintToPdf(
            dir.filePath("schedule.pdf"),
            [&](PrinterFacility& out) { WriteScheduleReport(out, state, {}, "Quillory"); });
        // The schedule of 360 rows needs more than one page.
        QVERIFY(pages.size() > 1);

        const QString header = LineWith(pages[0], "Principal");
        QVERIFY(!header.isEmpty());
        QVERIFY(pages[0].contains("Amortization Table - Quillory"));
        // The title and headings appear on the first page only.
        for (qsizetype p = 1; p < pages.size(); ++p) {
            QVERIFY(!pages[p].contains("Amortization Table"));
            QVERIFY(!pages[p].contains("Principal"));
        }
        QVERIFY(pages.constLast().contains("-- End of Table --"));

        // Every row, on whatever page and in order, starts its five columns under the five
        // headings.
        const QStringList headings = {"Period", "Payment", "Interest", "Principal", "Balance"};
        // Any run of non-blank characters counts as one column's value.
        const QRegularExpression value(QStringLiteral("\\S+"));
        int rows = 0;
        for (const QString& page : pages) {
            for (const QString& line : page.split('\n')) {
                // Row lines begin with a period number followed by a digit. The totals line does
                // not match, because its first number, 215,838.19, has a comma after its first
                // three digits.
                if (!line.contains(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d")))) {
                    continue;
                }
                ++rows;
                // Period numbers must run 1, 2, 3… across every page, with no period missing or
                // repeated.
                QCOMPARE(line.section(' ', 0, 0, QString::SectionSkipEmpty), QString::number(rows));
                auto match = value.globalMatch(line);
                for (const QString& heading : headings) {
                    QVERIFY2(match.hasNext(), qPrintable(line));
                    // The first five runs of the row begin under the five headings, in order.
                    QCOMPARE(match.next().capturedStart(), header.indexOf(heading));
                }
            }
        }
        // Exactly one row per period of the 360-period loan.
        QCOMPARE(rows, 360);
        const QString totals = LineWith(pages.constLast(), "215,838.19");
        QCOMPARE(totals.indexOf("215,838.19"), header.indexOf("Payment"));
        QCOMPARE(totals.indexOf("100,000.00"), header.indexOf("Principal"));
    }

    // Amounts of 100,000,000.00 and more push the rest of their line one zone to the right; the
    // font then shrinks (or the page turns) so that no character falls off the printable area,
    // whatever the paper.
    void wideLinesStayOnThePaper_data() {
        // The paper is stored as an int and cast back to QPageSize::PageSizeId in the test.
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("schedule");
        const QList<std::pair<const char*, QPageSize::PageSizeId>> papers = {
            {"A4", QPageSize::A4},
            {"Letter", QPageSize::Letter},
            {"Legal", QPageSize::Legal},
            {"A5", QPageSize::A5},
            {"A6", QPageSize::A6},
            {"B5", QPageSize::B5},
            {"Envelope DL", QPageSize::EnvelopeDL}};
        for (const auto& [name, id] : papers) {
            QTest::addRow("schedule on %s", name) << int(id) << true;
            QTest::addRow("results on %s", name) << int(id) << false;
        }
    }

    void wideLinesStayOnThePaper() {
        QFETCH(int, paper);
        QFETCH(bool, schedule);
        // A principal of 123,456,789,012 over 3 periods gives amounts above 100,000,000.00, which
        // push the rest of their line one zone to the right.
        LoanState state = SolvedForPayment(123456789012, 6, 3);
        // The future balance printed by the results report, too large for the zone it would
        // normally fit in.
        state.FV = -9.87654321e18;  // the results report's widest value
        QTemporaryDir dir;
        const QString path = dir.filePath("wide.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(paper)));
        const QPrinterState printerState(printer);
        QtPrinterFacility facility(printer, printerState);
        if (schedule) {
            WriteScheduleReport(facility, state, {}, "Quillory");
        } else {
            WriteResultsReport(facility, state, {}, "Quillory");
        }
        facility.EndDocument();

        const QList<PdfWord> words = PdfWords(path);
        QVERIFY(!words.isEmpty());
        // The printable area in points, the same unit as the word boxes.
        const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
        const double tolerance = 0.5;  // points: the rounding of the text's placing
        QStringList texts;
        for (const PdfWord& word : words) {
            texts << word.text;
            // Horizontally, a word must stay within the printable area, give or take half a point;
            // vertically, it need only stay on the page.
            QVERIFY2(word.box.left() >= printable.left() - tolerance &&
                         word.box.right() <= printable.right() + tolerance && word.box.top() >= 0 &&
                         word.box.bottom() <= word.pageSize.height(),
                     qPrintable(QString("%1 at %2..%3 of %4..%5")
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.right())
                                    .arg(printable.left())
                                    .arg(printable.right())));
        }
        // The widest amount must appear whole, as a single word, neither cut nor split.
        QVERIFY(texts.contains(schedule ? "123,456,789,012.00" : "-9,876,543,210,000,000,000.00"));
        if (schedule) {
            QVERIFY(texts.contains("End") && texts.contains("Table"));
            QCOMPARE(texts.count("123,456,789,012.00"), 1);  // the totals' principal
        }
    }

    // A printed document must not end in an empty sheet when its last line fills its last page.
    void lastLineFillingItsPageAddsNoPage() {
        QTemporaryDir dir;
        // Each line holds one zone and its number, so line n of the page shows "n".
        const auto writeNumberedLines = [](PrinterFacility& out, int count) {
            for (int line = 1; line <= count; ++line) {
                out.ZoneAdvance();
                out.WriteItem(std::to_string(line));
                out.EndLine();
            }
        };
        // As many lines as the first page of a longer document holds.
        const QStringList longer =
            PrintToPdf(dir.filePath("longer.pdf"),
                       [&](PrinterFacility& out) { writeNumberedLines(out, 200); });
        QVERIFY(longer.size() > 1);
        // The number of non-empty lines on the first page is the number of lines a full page
        // holds.
        const int pageFull = static_cast<int>(longer[0].split('\n', Qt::SkipEmptyParts).size());

        const QStringList pages =
            PrintToPdf(dir.filePath("one-page.pdf"),
                       [&](PrinterFacility& out) { writeNumberedLines(out, pageFull); });
        QCOMPARE(pages.size(), 1);
        // The number of the last line must be on that single page.
        QVERIFY(!LineWith(pages[0], QString::number(pageFull)).isEmpty());
    }

    void unwritableOutputFailsAtTheFirstLine() {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF cannot be written.
        printer.setOutputFileName("/nonexistent/folder/report.pdf");
        const QPrinterState printerState(printer);
        QtPrinterFacility facility(printer, printerState);
        // The failure must come at the first EndLine, not later at EndDocument.
        QVERIFY_THROWS_EXCEPTION(PrintError, facility.EndLine());
    }

    void noPrinterAtAllFailsAtTheFirstLine() {
        // The test programs see a CUPS without printers (tavrino_sealed_printing).
        QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
        QPrinter printer(QPrinter::HighResolution);
        const QPrinterState printerState(printer);
        QtPrinterFacility facility(printer, printerState);
        QVERIFY_THROWS_EXCEPTION(PrintError, facility.EndLine());
    }
};

}  // namespace tavrino::print

QTEST_MAIN(tavrino::print::QtPrinterFacilityTest)
#include "qt_printer_facility_test.moc"

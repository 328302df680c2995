#include "qt_printer_facility.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "loan_fixture.h"
#include "pdf_text.h"
#include "results_report.h"
#include "schedule_procedures.h"
#include "schedule_report.h"
#include "solve.h"

namespace tavrino::print {

namespace {

// Writes a report through the facility on a PDF printer and reads the pages back.
template <typename WriteReport>
QStringList PrintToPdf(const QString& path, WriteReport write) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QtPrinterFacility facility(printer);
    write(facility);
    facility.EndDocument();
    return PdfPages(path);
}

// The column where `text` begins in the line of `page` that holds it, or -1.
qsizetype ColumnOf(const QString& page, const QString& text) {
    return LineWith(page, text).indexOf(text);
}

}  // namespace

class QtPrinterFacilityTest : public QObject {
    Q_OBJECT

private slots:
    void fontHasAFixedPitch() {
        const QFontInfo info(QtPrinterFacility::Font());
        QVERIFY2(info.fixedPitch(), qPrintable(info.family()));
    }

    void resultsReportValuesStartInOneColumn() {
        QTemporaryDir dir;
        const LoanState state = SolvedForPayment(100000, 6, 360);
        const QStringList pages =
            PrintToPdf(dir.filePath("results.pdf"),
                       [&](PrinterFacility& out) { WriteResultsReport(out, state, {}); });
        QCOMPARE(pages.size(), 1);
        const QString& page = pages[0];

        const qsizetype labels = ColumnOf(page, "Tavrino Results - Quillory");
        QVERIFY(labels >= 0);
        const QList<QPair<QString, QString>>& lines = kMortgageResultLines;
        const QString firstLine = LineWith(page, lines[0].first);
        const qsizetype values = firstLine.indexOf(lines[0].second);
        // Labels at zone 2, values at zone 5: three zones of 14 characters apart.
        QCOMPARE(values - labels, 42);
        for (const auto& [label, value] : lines) {
            const QString line = LineWith(page, label);
            QCOMPARE(line.indexOf(label), labels);
            QCOMPARE(line.indexOf(value, labels + label.size()), values);
        }
    }

    void scheduleContinuesOnNewPagesWithColumnsUnderTheirHeadings() {
        QTemporaryDir dir;
        const LoanState state = SolvedForPayment(100000, 6, 360);
        const QStringList pages =
            PrintToPdf(dir.filePath("schedule.pdf"),
                       [&](PrinterFacility& out) { WriteScheduleReport(out, state, {}); });
        QVERIFY(pages.size() > 1);

        const QString header = LineWith(pages[0], "Principal");
        QVERIFY(!header.isEmpty());
        QVERIFY(pages[0].contains("Amortization Table - Quillory"));
        for (qsizetype p = 1; p < pages.size(); ++p) {
            QVERIFY(!pages[p].contains("Amortization Table"));
            QVERIFY(!pages[p].contains("Principal"));
        }
        QVERIFY(pages.constLast().contains("-- End of Table --"));

        // Every row, on whatever page and in order, starts its five columns under the five
        // headings.
        const QStringList headings = {"Period", "Payment", "Interest", "Principal", "Balance"};
        const QRegularExpression value(QStringLiteral("\\S+"));
        int rows = 0;
        for (const QString& page : pages) {
            for (const QString& line : page.split('\n')) {
                if (!line.contains(QRegularExpression(QStringLiteral("^\\s*\\d+\\s+\\d")))) {
                    continue;
                }
                ++rows;
                QCOMPARE(line.section(' ', 0, 0, QString::SectionSkipEmpty), QString::number(rows));
                auto match = value.globalMatch(line);
                for (const QString& heading : headings) {
                    QVERIFY2(match.hasNext(), qPrintable(line));
                    QCOMPARE(match.next().capturedStart(), header.indexOf(heading));
                }
            }
        }
        QCOMPARE(rows, 360);
        const QString totals = LineWith(pages.constLast(), "215,838.19");
        QCOMPARE(totals.indexOf("215,838.19"), header.indexOf("Payment"));
        QCOMPARE(totals.indexOf("100,000.00"), header.indexOf("Principal"));
    }

    void unwritableOutputFailsAtTheFirstLine() {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("/nonexistent/folder/report.pdf");
        QtPrinterFacility facility(printer);
        QVERIFY_THROWS_EXCEPTION(PrintError, facility.EndLine());
    }

    void noPrinterAtAllFailsAtTheFirstLine() {
        // The test programs see a CUPS without printers (tavrino_sealed_printing).
        QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
        QPrinter printer(QPrinter::HighResolution);
        QtPrinterFacility facility(printer);
        QVERIFY_THROWS_EXCEPTION(PrintError, facility.EndLine());
    }
};

}  // namespace tavrino::print

QTEST_MAIN(tavrino::print::QtPrinterFacilityTest)
#include "qt_printer_facility_test.moc"

// A table of texts typeset on paper, as the loan comparison is printed and saved: read back from
// the PDF file with pdftotext and pdfimages, as a reader of the file sees it.
#include "typeset_table.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>

#include "file_output.h"
#include "pdf_file.h"
#include "pdf_text.h"

using namespace tavrino::print;

namespace {

// Four loans whose one long text wraps into many lines, so that the table runs over pages.
TitledTable LongLoans(int wrappedWords) {
    QStringList words{"extra", "200.00", "from", "period", "1;"};
    for (int k = 1; k <= wrappedWords; ++k) {
        words << QStringLiteral("change%1").arg(k);
    }
    TitledTable table{.title = "Loan Comparison",
                      .rows = {{"", "Alpha", "Beta", "Gamma", "Delta"}}};
    table.rows.push_back({"Present balance", "100,000.00", "250,000.00", "1,000.00", "99.99"});
    table.rows.push_back({"Loan Analysis inputs", words.join(' ').toStdString(), "none", "none",
                          words.join(' ').toStdString()});
    table.rows.push_back({"Payoff date", "1 Oct 2044", "", "", "1 Jan 2030"});
    return table;
}

QImage Picture() {
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(20, 20, 360, 160, Qt::darkBlue);
    return picture;
}

void SaveTable(const QString& path, const TitledTable& table, const QImage& picture) {
    QVERIFY(tavrino::files::WriteOutputFile(path, [&](QIODevice& out) {
        WritePdf(out, FilePaper(), {.title = "Loan Comparison"},
                 {DocumentWriter([&](QTextDocument& document) {
                     TypesetTableReport(document, table, "example.org", picture);
                 })});
        return true;
    }));
}

QString CellText(const QTextTable& table, int row, int col) {
    const QTextTableCell cell = table.cellAt(row, col);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

QStringList Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

class TypesetTableTest : public QObject {
    Q_OBJECT

private slots:
    void figuresStandRightTextsLeft_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("figure");
        QTest::newRow("amount") << "-1,234.56" << true;
        QTest::newRow("rate") << "6.000 %" << true;
        QTest::newRow("date in words") << "1 Oct 2044" << true;
        QTest::newRow("word") << "none" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("sentence with a figure") << "extra 200.00 from period 1" << false;
    }
    void figuresStandRightTextsLeft() {
        QFETCH(QString, text);
        QFETCH(bool, figure);
        QCOMPARE(ReadsAsFigure(text.toStdString()), figure);
    }

    // Every word on the page, none smaller than 9 points, the picture on the page, and the loans'
    // names above the table on every page it runs onto; the long row's heading on each page it
    // runs over, level with its first line there.
    void longTableRepeatsItsHeadingsOnEveryPage() {
        QTemporaryDir dir;
        const QString path = dir.filePath("comparison.pdf");
        const TitledTable table = LongLoans(700);
        SaveTable(path, table, Picture());

        const QList<PdfWord> words = PdfWords(path);
        QVERIFY(!words.isEmpty());
        const int pages = words.last().page + 1;
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QStringList text;
        for (const PdfWord& word : words) {
            text << word.text;
            QVERIFY2(word.box.height() >= 9, qPrintable(word.text));
            QVERIFY2(word.box.right() <= word.pageSize.width(), qPrintable(word.text));
        }
        for (const std::vector<std::string>& row : table.rows) {
            for (const std::string& cell : row) {
                for (const QString& word : QString::fromStdString(cell).split(' ')) {
                    QVERIFY2(word.isEmpty() || text.contains(word), qPrintable(word));
                }
            }
        }
        for (int page = 0; page < pages; ++page) {
            for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) {
                QVERIFY2(std::any_of(words.begin(), words.end(),
                                     [&](const PdfWord& word) {
                                         return word.page == page && word.text == name;
                                     }),
                         qPrintable(QString("%1 on page %2").arg(name).arg(page + 1)));
            }
            const auto heading = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
                return word.page == page && word.text == "inputs";
            });
            QVERIFY2(heading != words.end(),
                     qPrintable(QString("heading on page %1").arg(page + 1)));
            double firstLine = heading->pageSize.height();
            for (const PdfWord& word : words) {
                if (word.page == page && (word.text == "extra" || word.text.startsWith("change"))) {
                    firstLine = std::min(firstLine, word.box.top());
                }
            }
            QVERIFY2(std::abs(heading->box.top() - firstLine) < 1,
                     qPrintable(QString("heading level with the row on page %1").arg(page + 1)));
            const QString footer = QString("Page %1 of %2").arg(page + 1).arg(pages);
            QVERIFY2(Run("pdftotext", {"-f", QString::number(page + 1), "-l",
                                       QString::number(page + 1), path, "-"})
                         .join(' ')
                         .contains(footer),
                     qPrintable(footer));
        }
        // pdfimages lists a heading line, a rule, then a line for each image.
        QCOMPARE(Run("pdfimages", {"-list", path}).size(), 3);
    }

    // A row split at page breaks keeps each loan's text whole and in order, its parts headed
    // "... (continued)" after the first; the rows around it stay as they are.
    void splitRowKeepsItsTextInOrder() {
        QTextDocument document;
        document.setPageSize(QSizeF(400, 300));
        const TitledTable table = LongLoans(100);
        TypesetTableReport(document, table, "example.org", QImage());
        const QList<QTextFrame*> frames = document.rootFrame()->childFrames();
        QCOMPARE(frames.size(), 1);
        const auto* grid = qobject_cast<const QTextTable*>(frames.first());
        QVERIFY(grid != nullptr);
        const int parts = grid->rows() - 3;
        QVERIFY2(parts >= 3, qPrintable(QString::number(parts)));
        QCOMPARE(CellText(*grid, 1, 0), QString("Present balance"));
        QCOMPARE(CellText(*grid, 2, 0), QString("Loan Analysis inputs"));
        for (int part = 1; part < parts; ++part) {
            QCOMPARE(CellText(*grid, 2 + part, 0), QString("Loan Analysis inputs (continued)"));
        }
        QCOMPARE(CellText(*grid, 2 + parts, 0), QString("Payoff date"));
        for (int col = 1; col <= 4; ++col) {
            QString joined;
            for (int part = 0; part < parts; ++part) {
                joined += CellText(*grid, 2 + part, col);
            }
            QCOMPARE(joined, QString::fromStdString(table.rows[2][static_cast<std::size_t>(col)]));
            QCOMPARE(CellText(*grid, 1, col),
                     QString::fromStdString(table.rows[1][static_cast<std::size_t>(col)]));
        }
    }

    // Figures stand right in their column, against its right edge; a text in the next row starts
    // at its left edge.
    void figuresAlignOnTheRightOfTheirColumn() {
        QTemporaryDir dir;
        const QString path = dir.filePath("comparison.pdf");
        SaveTable(path, LongLoans(3), QImage());
        // Each word where it first stands: in the first loan's column.
        QMap<QString, QRectF> box;
        for (const PdfWord& word : PdfWords(path)) {
            if (!box.contains(word.text)) {
                box.insert(word.text, word.box);
            }
        }
        // A figure ends where the figure below it in its column ends.
        QVERIFY(std::abs(box["100,000.00"].right() - box["2044"].right()) < 1);
        QVERIFY(std::abs(box["99.99"].right() - box["2030"].right()) < 1);
        // A text starts where its column does, left of the figures.
        QVERIFY(box["extra"].left() < box["100,000.00"].left());
        QVERIFY(box["Alpha"].right() > box["extra"].right() + 1);
        // A row on one page is not split.
        QVERIFY(!box.contains("(continued)"));
    }

    // The rules between rows and columns print as dark lines: on the page drawn at two pixels a
    // point, a row of pixels between two rows of the table, and a column of them between two
    // loans, dark nearly all along.
    void rulesPrintDark() {
        QTemporaryDir dir;
        const QString path = dir.filePath("comparison.pdf");
        SaveTable(path, LongLoans(3), QImage());
        QMap<QString, QRectF> box;
        for (const PdfWord& word : PdfWords(path)) {
            if (!box.contains(word.text)) {
                box.insert(word.text, word.box);
            }
        }
        constexpr int kPixelsPerPoint = 2;
        QVERIFY(Run("pdftoppm", {"-r", QString::number(72 * kPixelsPerPoint), "-gray", "-f", "1",
                                 "-l", "1", "-singlefile", path, dir.filePath("page")})
                    .isEmpty());
        const QImage page(dir.filePath("page.pgm"));
        QVERIFY(!page.isNull());
        const auto pixel = [&](double x, double y) {
            return qGray(page.pixel(qRound(x * kPixelsPerPoint), qRound(y * kPixelsPerPoint)));
        };
        // How much of a line of pixels is dark, from `from` to `to` in points.
        const auto darkShare = [&](QPointF from, QPointF to) {
            constexpr int kSteps = 200;
            int dark = 0;
            for (int step = 0; step <= kSteps; ++step) {
                const QPointF at = from + (to - from) * step / kSteps;
                dark += pixel(at.x(), at.y()) < 128 ? 1 : 0;
            }
            return dark / double(kSteps + 1);
        };
        const auto darkestLine = [&](double first, double last, auto share) {
            double best = 0;
            for (double at = first; at <= last; at += 1.0 / kPixelsPerPoint) {
                best = std::max(best, share(at));
            }
            return best;
        };
        // Across the table, between the first row and the long one.
        const double across =
            darkestLine(box["Present"].bottom(), box["inputs"].top(), [&](double y) {
                return darkShare({box["Present"].left(), y}, {box["Delta"].right(), y});
            });
        QVERIFY2(across > 0.9, qPrintable(QString::number(across)));
        // Down the table, between the first loan's figures and the second's.
        const double down =
            darkestLine(box["100,000.00"].right(), box["250,000.00"].left(), [&](double x) {
                return darkShare({x, box["Alpha"].top()}, {x, box["2044"].bottom()});
            });
        QVERIFY2(down > 0.9, qPrintable(QString::number(down)));
    }
};

QTEST_MAIN(TypesetTableTest)
#include "typeset_table_test.moc"

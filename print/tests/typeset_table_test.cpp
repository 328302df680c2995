// A table of texts typeset on paper, as the loan comparison is printed and saved: read back from
// the PDF file with pdftotext and pdfimages, as a reader of the file sees it.
#include "typeset_table.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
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
    // names above the table on every page it runs onto.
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
    }
};

QTEST_MAIN(TypesetTableTest)
#include "typeset_table_test.moc"

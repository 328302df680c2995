// The Loan Analysis leaving the program: exported from its window through the Export button and
// Ctrl+S into files, and written by the command line from the same inputs, with no display.
#include <unistd.h>

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "analysis_text.h"
#include "analysis_window_support.h"
#include "closed_folder.h"
#include "menu_user.h"
#include "pdf_text.h"

using namespace tavrino;
using namespace tavrino::ui;
using namespace tavrino::ui::testing;

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

// The program with no display and no printer, as the test's effective user (the user nobody while
// a ClosedFolder lives: Qt refuses to run with real and effective users that differ).
Run Tavrino(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] {
        const uid_t user = geteuid();
        setresuid(user, user, user);
    });
    process.start(QStringLiteral(TAVRINO_PROGRAM), arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The mortgage of the examples, 200 more a month, 10,000 once in period 13, 3 % from period 61,
// in whole cents: as the window has it below, and as the command line's options.
const CentsLoan kAnalysed = {
    .extra = 20000, .oneOffs = {{13, 1'000'000}}, .rateChangeFrom = 61, .newRate = 3};
const QStringList kMortgage = {"solve", "--pv", "100000", "--rate", "6", "--periods", "360"};
const QStringList kAnalysedOptions = {"--first-date",  "2025-01-01", "--extra",
                                      "200",           "--one-off",  "13:10000",
                                      "--rate-change", "61:3",       "--cents"};

// CSV rows of plain fields, as the analysis files write them (nothing quoted), without the CRLF.
QList<QStringList> CsvRows(const QByteArray& csv) {
    QList<QStringList> rows;
    for (const QByteArray& line : csv.split('\n')) {
        if (!line.isEmpty()) {
            rows << QString::fromLatin1(line.chopped(line.endsWith('\r') ? 1 : 0)).split(',');
        }
    }
    return rows;
}

// "1234.50", ".50", "-0.01" as cents, read digit by digit; a mark that no amount can be otherwise.
constexpr std::int64_t kNotAnAmount = INT64_MIN;
std::int64_t Cents(const QString& text) {
    static const QRegularExpression amount("^(-?)(\\d*)\\.(\\d\\d)$");
    const QRegularExpressionMatch match = amount.match(text);
    if (!match.hasMatch()) {
        return kNotAnAmount;
    }
    const std::int64_t cents =
        match.captured(2).toLongLong() * 100 + match.captured(3).toLongLong();
    return match.captured(1).isEmpty() ? cents : -cents;
}

// The first line of `text` that starts with `start` once its blanks are made single.
QString LineStarting(const QString& text, const QString& start) {
    for (const QString& line : text.split('\n')) {
        if (line.simplified().startsWith(start)) {
            return line.simplified();
        }
    }
    return {};
}

std::int64_t JsonCents(const QJsonObject& object, const char* name) {
    return std::llround(object.value(name).toDouble() * 100);
}

}  // namespace

class AnalysisExportTest : public QObject {
    Q_OBJECT

private slots:
    void commandLineOptions_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("one-off without its amount")
            << QStringList{"--one-off", "13"} << 2
            << "tavrino: --one-off: \"13\" is not PERIOD:AMOUNT or YYYY-MM-DD:AMOUNT\n";
        QTest::newRow("one-off amount not a number")
            << QStringList{"--one-off", "13:1e"} << 2
            << "tavrino: --one-off: \"1e\" is not a number\n";
        QTest::newRow("rate change in no period")
            << QStringList{"--rate-change", "x:3"} << 2
            << "tavrino: --rate-change: \"x\" is not a whole number\n";
        QTest::newRow("no such day") << QStringList{"--first-date", "2025-02-29"} << 2
                                     << "tavrino: --first-date: \"2025-02-29\" is not a date of "
                                        "the calendar\n";
        QTest::newRow("a regional date") << QStringList{"--first-date", "1.2.2025"} << 2
                                         << "tavrino: --first-date: \"1.2.2025\" is not a date "
                                            "YYYY-MM-DD\n";
        QTest::newRow("extra not a number")
            << QStringList{"--extra", "12a"} << 2 << "tavrino: --extra: \"12a\" is not a number\n";
        QTest::newRow("both files on standard output")
            << QStringList{"--schedule", "-", "--yearly", "-"} << 2
            << "tavrino: --schedule and --yearly cannot both go to standard output\n";
        QTest::newRow("a rate change past the loan")
            << QStringList{"--rate-change", "400:5"} << 1
            << "tavrino: the loan cannot be analysed: The rate change at period 400 lies outside "
               "the loan's periods 1 to 360.\n";
        QTest::newRow("yearly summary into a missing folder")
            << QStringList{"--yearly", "/nonexistent/folder/years.csv"} << 3
            << "tavrino: /nonexistent/folder/years.csv: No such file or directory\n";
    }

    void commandLineOptions() {
        QFETCH(QStringList, options);
        QFETCH(int, status);
        QFETCH(QString, err);
        const Run run = Tavrino(kMortgage + options);
        QCOMPARE(run.err, err);
        QCOMPARE(run.status, status);
    }

    // The text result adds the summary's lines as printed; the JSON its figures. Both against the
    // loan paid off as a bank does, period by period, in the test.
    void resultHasTheSummary() {
        // Savings are against the same loan, rate change and all, without its extras.
        const PaidOff plain = PayOff({.rateChangeFrom = 61, .newRate = 3});
        const PaidOff paid = PayOff(kAnalysed);
        const Run text = Tavrino(kMortgage + kAnalysedOptions);
        QCOMPARE(text.status, 0);
        const QString out = QString::fromUtf8(text.out);
        QVERIFY(out.startsWith("\n              Tavrino Results - Quillory\n"));
        const auto line = [&out](const QString& label) {
            return print::LineWith(out, label).simplified();
        };
        QCOMPARE(line("Loan Analysis - "), QString("Loan Analysis - Quillory"));
        QCOMPARE(line("Number of payments:"),
                 "Number of payments: " + QString::number(paid.payments));
        QCOMPARE(line("Total interest:"), "Total interest: 115,838.19");  // the results report's
        QCOMPARE(line("Periods saved:"), "Periods saved: " + QString::number(360 - paid.payments));
        QCOMPARE(line("Interest saved:"),
                 "Interest saved: " + Money(plain.interestCents - paid.interestCents));

        const Run json = Tavrino(kMortgage + kAnalysedOptions + QStringList{"--format", "json"});
        QCOMPARE(json.status, 0);
        const QJsonObject result = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(result.value("total_interest").toDouble(), 115838.18905499086);
        const QJsonObject analysis = result.value("analysis").toObject();
        QCOMPARE(analysis.value("first_date").toString(), QString("2025-01-01"));
        QCOMPARE(analysis.value("whole_cents").toBool(), true);
        QCOMPARE(analysis.value("payments").toInteger(), paid.payments);
        QCOMPARE(JsonCents(analysis, "total_interest"), paid.interestCents);
        QCOMPARE(JsonCents(analysis, "total_paid"), 10'000'000 + paid.interestCents);
        QCOMPARE(JsonCents(analysis, "interest_saved"), plain.interestCents - paid.interestCents);
        QCOMPARE(analysis.value("periods_saved").toInteger(), 360 - paid.payments);
        QCOMPARE(analysis.value("time_saved_months").toInteger(), 360 - paid.payments);
        QCOMPARE(analysis.value("time_saved_days").toInteger(), 0);
        // Payment 1 on 1 January 2025, payment k k − 1 months later.
        const std::int64_t last = paid.payments - 1;
        QCOMPARE(analysis.value("payoff_date").toString(),
                 QDate(2025, 1, 1).addMonths(int(last)).toString(Qt::ISODate));

        // Without any analysis option the result is as it always was.
        QVERIFY(!QJsonDocument::fromJson(Tavrino(kMortgage + QStringList{"--format", "json"}).out)
                     .object()
                     .contains("analysis"));
    }

    // Whole cents, each timing and frequency: every row pays its interest and principal, the
    // balance falls by the principal to exactly 0.00, and the rows and the years add up, cent for
    // cent, to the totals rows and to the JSON's totals.
    void filesAddUpToTheTotals_data() {
        QTest::addColumn<QStringList>("options");
        QTest::newRow("monthly, extras and a rate change") << kAnalysedOptions;
        QTest::newRow("weekly up front, a one-off by its date") << QStringList{
            "--frequency", "weekly",    "--timing",           "upfront", "--first-date",
            "2024-02-29",  "--one-off", "2030-06-01:5000.55", "--cents"};
        QTest::newRow("fortnightly, extra from the second year")
            << QStringList{"--frequency", "biweekly",     "--first-date", "2025-12-31", "--extra",
                           "33.33",       "--extra-from", "27",           "--cents"};
    }

    void filesAddUpToTheTotals() {
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        const Run run =
            Tavrino(kMortgage + options +
                    QStringList{"--format", "json", "--schedule", dir.filePath("schedule.csv"),
                                "--yearly", dir.filePath("years.csv")});
        QCOMPARE(run.status, 0);
        const QJsonObject analysis =
            QJsonDocument::fromJson(run.out).object().value("analysis").toObject();

        const QList<QStringList> rows = CsvRows(Contents(dir.filePath("schedule.csv")));
        QCOMPARE(rows.first(), QStringList({"Period", "Date", "Total Payment", "Extra", "Interest",
                                            "Principal", "Balance"}));
        QCOMPARE(rows.size(), analysis.value("payments").toInteger() + 2);
        std::int64_t balance = 10'000'000;
        std::array<std::int64_t, 4> sums{};  // payment, extra, interest, principal
        QString year;
        std::map<QString, std::array<std::int64_t, 5>> years;  // payments, paid, interest, ...
        for (qsizetype k = 1; k + 1 < rows.size(); ++k) {
            const QStringList& row = rows[k];
            QCOMPARE(row.value(0), QString::number(k));
            std::array<std::int64_t, 5> cents{};
            for (std::size_t col = 0; col < cents.size(); ++col) {
                cents[col] = Cents(row.value(int(col) + 2));
                QVERIFY2(cents[col] != kNotAnAmount, qPrintable(row.join(',')));
            }
            QCOMPARE(cents[0], cents[2] + cents[3]);
            balance -= cents[3];
            QCOMPARE(cents[4], balance);
            for (std::size_t col = 0; col < sums.size(); ++col) {
                sums[col] += cents[col];
            }
            std::array<std::int64_t, 5>& inYear = years[row.value(1).left(4)];
            inYear[0] += 1;
            inYear[1] += cents[0];
            inYear[2] += cents[2];
            inYear[3] += cents[3];
            inYear[4] = cents[4];
        }
        QCOMPARE(balance, 0);
        QCOMPARE(sums[3], 10'000'000);
        const QStringList& total = rows.last();
        QCOMPARE(total.value(0), QString("Total"));
        QCOMPARE(total.value(1), QString());
        QCOMPARE(total.value(6), QString());
        for (std::size_t col = 0; col < sums.size(); ++col) {
            QCOMPARE(Cents(total.value(int(col) + 2)), sums[col]);
        }
        QCOMPARE(JsonCents(analysis, "total_paid"), sums[0]);
        QCOMPARE(JsonCents(analysis, "total_extra"), sums[1]);
        QCOMPARE(JsonCents(analysis, "total_interest"), sums[2]);

        const QList<QStringList> yearRows = CsvRows(Contents(dir.filePath("years.csv")));
        QCOMPARE(yearRows.first(), QStringList({"Year", "Payments", "Paid", "Interest", "Principal",
                                                "Balance at year end"}));
        QCOMPARE(yearRows.size(), qsizetype(years.size()) + 2);
        auto expected = years.begin();
        for (qsizetype k = 1; k + 1 < yearRows.size(); ++k, ++expected) {
            const QStringList& row = yearRows[k];
            QCOMPARE(row.value(0), expected->first);
            QCOMPARE(row.value(1).toLongLong(), expected->second[0]);
            for (int col = 2; col < 6; ++col) {
                QCOMPARE(Cents(row.value(col)), expected->second[std::size_t(col) - 1]);
            }
        }
        QCOMPARE(yearRows.last(),
                 (QStringList{"Total", QString::number(rows.size() - 2), total.value(2),
                              total.value(4), total.value(5), ""}));
    }

    // The window's files through its Export button and Ctrl+S, offered by the tab shown: the same
    // bytes as the command line writes from the same inputs.
    void windowExportsWhatTheCommandLineWrites() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        TypeTheAnalysedInputs(*window);
        QTemporaryDir dir;

        User user;
        user.SavesAs(dir.filePath("schedule"));  // the filter of the schedule adds the suffix
        QTest::mouseClick(window->findChild<QPushButton*>("export"), Qt::LeftButton);
        QVERIFY(user.Done());
        QCOMPARE(Contents(dir.filePath("schedule.csv")),
                 Tavrino(kMortgage + kAnalysedOptions + QStringList{"--schedule", "-"}).out);

        window->findChild<QTabWidget*>()->setCurrentIndex(1);
        user.SavesAs(dir.filePath("years.csv"));
        // After a modal dialog no window is active until one is made so.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(user.Done());
        QCOMPARE(Contents(dir.filePath("years.csv")),
                 Tavrino(kMortgage + kAnalysedOptions + QStringList{"--yearly", "-"}).out);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"schedule.csv", "years.csv"}));
    }

    // The PDF: the summary, a page of the two charts, the years and the schedule, as text that
    // pdftotext reads back.
    void pdfHoldsTheSummaryTheChartsAndTheTables() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        TypeTheAnalysedInputs(*window);
        QTemporaryDir dir;
        const QString path = dir.filePath("analysis.pdf");
        window->findChild<QTabWidget*>()->setCurrentIndex(2);
        User user;
        user.SavesAs(path);
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(user.Done());
        // Kept for a look at the pages.
        QDir(QStringLiteral(TAVRINO_ARTIFACTS)).mkpath(".");
        QFile::remove(QStringLiteral(TAVRINO_ARTIFACTS "/analysis.pdf"));
        QFile::copy(path, QStringLiteral(TAVRINO_ARTIFACTS "/analysis.pdf"));

        const PaidOff paid = PayOff(kAnalysed);
        const QStringList pages = print::PdfPages(path);
        QVERIFY(pages.size() > 5);
        QCOMPARE(LineStarting(pages[0], "Loan Analysis"), QString("Loan Analysis - Quillory"));
        QCOMPARE(LineStarting(pages[0], "Number of payments:"),
                 "Number of payments: " + QString::number(paid.payments));
        QCOMPARE(LineStarting(pages[0], "Total interest:"),
                 "Total interest: " + Money(paid.interestCents));
        QCOMPARE(LineStarting(pages[0], "One-off"),
                 QString("One-off extra payment: 10,000.00 in period 13"));
        QCOMPARE(LineStarting(pages[0], "Rate change:"),
                 QString("Rate change: 3.000 % from period 61"));

        // The charts, drawn in vectors: their titles and legends are text.
        for (const char* text : {"Balance", "With extra payments", "Without extra payments",
                                 "Interest and principal per year", "Principal"}) {
            QVERIFY2(pages[1].contains(text), text);
        }
        QVERIFY(!pages[1].contains("Quillory"));

        QCOMPARE(LineStarting(pages[2], "Yearly Summary"), QString("Yearly Summary - Quillory"));
        QCOMPARE(LineStarting(pages[2], "Year "),
                 QString("Year Payments Paid Interest Principal Balance at year end"));
        // The twelve payments of 2025 are 599.55 + 200 each; the one-off falls in January 2026.
        QVERIFY(LineStarting(pages[2], "2025 ").startsWith("2025 12 9,594.60 "));

        // The schedule's headings on each of its pages; every page numbered out of all of them.
        for (qsizetype page = 3; page < pages.size(); ++page) {
            QCOMPARE(LineStarting(pages[page], "Period"),
                     QString("Period Date Total Payment Extra Interest Principal Balance"));
        }
        for (qsizetype page = 0; page < pages.size(); ++page) {
            QCOMPARE(LineStarting(pages[page], "Page "),
                     QString("Page %1 of %2").arg(page + 1).arg(pages.size()));
        }
        // Payment 1 by hand: 500.00 of interest on 100,000, 599.55 + 200 paid. Dates as the
        // window shows them.
        QCOMPARE(LineStarting(pages[3], "1 "), "1 " + window->Inputs().FirstDate().text() +
                                                   " 799.55 200.00 500.00 299.55 99,700.45");
        const QString last =
            QString::number(paid.payments) + ' ' + Figure(*window, "payoffDate") + ' ';
        QVERIFY2(LineStarting(pages.last(), last).endsWith(" .00"), qPrintable(last));
        // Titled by the loan and the day.
        QProcess info;
        info.start("pdfinfo", {path});
        QVERIFY(info.waitForFinished(60000));
        const QString title = QString::fromUtf8(info.readAllStandardOutput()).section('\n', 0, 0);
        QVERIFY2(title.startsWith("Title:") &&
                     title.contains("Loan Analysis: 100,000.00 at 6.000 %") &&
                     title.endsWith(", " +
                                    QLocale::system().toString(QDate::currentDate(), DateFormat())),
                 qPrintable(title));
        QVERIFY(LineStarting(pages.last(), "Total ")
                    .startsWith("Total " + Money(10'000'000 + paid.interestCents) + ' '));
        QVERIFY(pages.last().contains("-- End of Table --"));
    }

    void unwritableFolderSaysWhyAndLeavesNoFile() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        const print::ClosedFolder closed;
        const QString path = closed.FilePath("schedule.csv");
        User user;
        user.SavesAs(path);
        user.Answers(QMessageBox::Ok);
        QTest::mouseClick(window->findChild<QPushButton*>("export"), Qt::LeftButton);
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes(), QStringList("Could not save \"" + path + "\": Permission denied"));
        QVERIFY(closed.Files().isEmpty());
    }

    // Nothing to export while the loan cannot be analysed.
    void noExportWithoutFigures() {
        LoanDocument document;
        const auto window = Open(document, Loan(100000, 400, 6, 360, 0));
        QVERIFY(!window->Message().isEmpty());
        QVERIFY(!window->findChild<QPushButton*>("export")->isEnabled());
    }

private:
    // 200 more a month, 10,000 once in period 13, 3 % from period 61; whole cents as the window
    // starts.
    static void TypeTheAnalysedInputs(LoanAnalysisWindow& window) {
        Enter(window.Inputs().Extra(), "200");
        AddEntry(window, window.Inputs().OneOffs(), Qt::Key_D, {"13", "10000"});
        AddEntry(window, window.Inputs().RateChanges(), Qt::Key_T, {"61", "3"});
        QVERIFY(window.Inputs().WholeCents().isChecked());
        QCOMPARE(Figure(window, "payments"), QString::number(PayOff(kAnalysed).payments));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

QTEST_MAIN(AnalysisExportTest)
#include "analysis_export_test.moc"

// The command line as a user runs it: the real program in a process of its own, with no display.
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <charconv>
#include <cstring>
#include <functional>

#include "closed_folder.h"
#include "grid_procedures.h"
#include "loan_file.h"
#include "loan_fixture.h"
#include "loan_totals.h"
#include "report_lines.h"
#include "schedule_grid.h"
#include "schedule_procedures.h"
#include "solve.h"

using namespace tavrino;
using print::LineAt;

Q_DECLARE_METATYPE(tavrino::LoanState)

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with no display and no printer, under the test's own regional settings
// unless `locale` names others.
Run Tavrino(const QStringList& arguments, const QByteArray& input = {},
            const QString& locale = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    if (!locale.isEmpty()) {
        environment.insert(QStringLiteral("LC_ALL"), locale);
    }
    process.setProcessEnvironment(environment);
    // As the test's effective user, the user nobody while a ClosedFolder lives: Qt refuses to run
    // with real and effective users that differ.
    process.setChildProcessModifier([] {
        const uid_t user = geteuid();
        setresuid(user, user, user);
    });
    process.start(print::ProgramNobodyCanStart(QStringLiteral(TAVRINO_PROGRAM)), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString Lines(const std::vector<std::string>& lines) {
    QString text;
    for (const std::string& line : lines) {
        text += QString::fromStdString(line) + '\n';
    }
    return text;
}

// Fields of CSV text as RFC 4180 has them, read apart from the program's own reader.
QList<QStringList> CsvRows(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (quoted) {
            if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
                field += '"';
                ++k;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field;
            field.clear();
        } else if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++k;
        } else {
            field += c;
        }
    }
    return rows;
}

double Number(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    double value = std::nan("");
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return error == std::errc() && end == bytes.data() + bytes.size() ? value : std::nan("");
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The labels and values of the results report, laid out as printed: labels in zone 2, values
// in zone 5.
QString ResultsLines(const std::vector<std::pair<std::string, std::string>>& lines) {
    std::vector<std::string> text = {"", LineAt({{14, "Tavrino Results - Quillory"}}), ""};
    for (const auto& [label, value] : lines) {
        text.push_back(label.empty() ? "" : LineAt({{14, label}, {56, value}}));
    }
    return Lines(text);
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // Copied while the test is still itself, before a ClosedFolder makes it the user nobody.
    void initTestCase() { print::ProgramNobodyCanStart(QStringLiteral(TAVRINO_PROGRAM)); }

    void commands_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QStringList mortgage = {"solve", "--pv", "100000", "--rate", "6", "--periods", "360"};

        QTest::newRow("version") << QStringList{"--version"} << 0 << "tavrino " TAVRINO_VERSION "\n"
                                 << "";
        QTest::newRow("payment, as printed")
            << mortgage << 0
            << ResultsLines({{"Present loan balance: ", "100,000.00"},
                             {"Periodic payment: ", "599.55"},
                             {"Total duration: ", "360 months    "},
                             {"Payment are made: ", "In Arears"},
                             {"Annual nominal interest rate: ", "6.000 %"},
                             {"Future balance of loan: ", ".00"},
                             {"", ""},
                             {"Total payments:", "215,838.19"},
                             {"Total interest:", "115,838.19"}})
            << "";
        QTest::newRow("future balance of a rounded payment, fortnights up front")
            << QStringList{"solve",     "--pv",     "1e5",       "--rate", "6",
                           "--periods", "360",      "--payment", "599.55", "--frequency",
                           "biweekly",  "--timing", "upfront"}
            << 0
            << ResultsLines({{"Present loan balance: ", "100,000.00"},
                             {"Periodic payment: ", "599.55"},
                             {"Total duration: ", "360 fortnights"},
                             {"Payment are made: ", "Up Front "},
                             {"Annual nominal interest rate: ", "6.000 %"},
                             {"Future balance of loan: ", "-107,385.10"},
                             {"", ""},
                             {"Total payments:", "215,838.00"},
                             {"Total interest:", "8,452.90"}})
            << "";
        QTest::newRow("not a number") << QStringList{"solve", "--pv", "12a"} << 2 << ""
                                      << "tavrino: --pv: \"12a\" is not a number\n";
        QTest::newRow("regional decimal comma") << QStringList{"solve", "--rate", "6,5"} << 2 << ""
                                                << "tavrino: --rate: \"6,5\" is not a number\n";
        QTest::newRow("periods not whole") << QStringList{"solve", "--periods", "3.5"} << 2 << ""
                                           << "tavrino: --periods: \"3.5\" is not a whole number\n";
        QTest::newRow("periods beyond 32 bits")
            << QStringList{"solve", "--periods", "3000000000"} << 2 << ""
            << "tavrino: --periods: \"3000000000\" is beyond the 32-bit range\n";
        QTest::newRow("unknown frequency")
            << mortgage + QStringList{"--frequency", "yearly"} << 2 << ""
            << "tavrino: --frequency: \"yearly\" is not one of weekly, biweekly, monthly\n";
        QTest::newRow("unknown format") << mortgage + QStringList{"--format", "xml"} << 2 << ""
                                        << "tavrino: --format: \"xml\" is not one of text, json\n";
        QTest::newRow("ambiguous")
            << QStringList{"solve", "--pv", "100000", "--rate", "6"} << 2 << ""
            << "tavrino: --solve: payment and periods are not given: name the one to solve\n";
        QTest::newRow("everything given")
            << mortgage + QStringList{"--payment", "600", "--fv", "0"} << 2 << ""
            << "tavrino: --solve: every quantity is given: name the one to solve\n";
        QTest::newRow("given twice") << mortgage + QStringList{"--pv", "1"} << 2 << ""
                                     << "tavrino: --pv is given more than once\n";
        QTest::newRow("unknown option") << QStringList{"solve", "--principal", "1"} << 2 << ""
                                        << "tavrino: unknown option \"--principal\"\n";
        // Decided before anything looks for a display, which there is none of here.
        const std::pair<QStringList, QString> windows[] = {
            {{"--versio"}, "--versio"},
            {{"-x"}, "-x"},
            {{"--pv", "1", "solve"}, "--pv"},
            {{"-platform", "offscreen", "-reverse", "--bogus"}, "--bogus"},
            {{"a.tavrino", "b.tavrino"}, "b.tavrino"},
        };
        for (const auto& [arguments, unknown] : windows) {
            QTest::addRow("window with %s", qPrintable(arguments.join(' ')))
                << arguments << 2 << ""
                << "tavrino: unknown option \"" + unknown + "\" (see tavrino --help)\n";
        }
        for (const char* option : {"--schedule", "--yearly"}) {
            QTest::addRow("%s to no name", option)
                << mortgage + QStringList{option, ""} << 2 << ""
                << QString("tavrino: %1: an empty name names no file\n").arg(option);
        }
        QTest::newRow("unknown command") << QStringList{"amortize"} << 2 << ""
                                         << "tavrino: unknown command \"amortize\" (see tavrino "
                                            "--help)\n";
        QTest::newRow("PDF on standard output")
            << mortgage + QStringList{"--pdf", "-"} << 2 << ""
            << "tavrino: --pdf: a PDF goes to a file, and \"-\" names none\n";
        QTest::newRow("payment only covers the interest")
            << QStringList{"solve", "--pv", "100000", "--rate", "6", "--payment", "500"} << 1 << ""
            << "tavrino: The result could not be calculated\n";
        QTest::newRow("no periods") << QStringList{"solve",     "--pv", "100000",  "--rate", "6",
                                                   "--periods", "0",    "--solve", "payment"}
                                    << 1 << ""
                                    << "tavrino: The result could not be calculated\n";
        QTest::newRow("schedule of negative periods")
            << QStringList{"solve",     "--payment", "100",        "--rate", "6",
                           "--periods", "-12",       "--schedule", "-"}
            << 1 << ""
            << "tavrino: The result could not be calculated\n";
        QTest::newRow("schedule into a missing folder")
            << mortgage + QStringList{"--schedule", "/nonexistent/folder/loan.csv"} << 3 << ""
            << "tavrino: /nonexistent/folder/loan.csv: No such file or directory\n";
        QTest::newRow("no threads") << QStringList{"batch", "--jobs", "0"} << 2 << ""
                                    << "tavrino: --jobs: \"0\" is no number of threads: give 1 "
                                       "or more\n";
        QTest::newRow("batch of a missing file")
            << QStringList{"batch", "/nonexistent/loans.csv"} << 2 << ""
            << "tavrino: /nonexistent/loans.csv: No such file or directory\n";
    }

    void commands() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Run run = Tavrino(arguments, {}, QStringLiteral("C.UTF-8"));
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, out);
        QCOMPARE(run.status, status);
    }

    void usage() {
        for (const QStringList& arguments :
             {QStringList{"--help"}, QStringList{"-h"}, QStringList{"solve", "--help"},
              QStringList{"batch", "-h"}}) {
            const Run run = Tavrino(arguments);
            QCOMPARE(run.status, 0);
            QVERIFY(run.out.startsWith("Usage:\n  tavrino "));
            for (const char* option : {"--pv X", "--schedule FILE|-", "--pdf FILE", "--jobs N"}) {
                QVERIFY2(run.out.contains(option), option);
            }
        }
    }

    // Every number of the JSON object is the engine's, bit for bit, in the shortest text that
    // reads back as it.
    void jsonHasTheEnginesFigures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("solved");
        QTest::addColumn<LoanState>("loan");
        QTest::newRow("payment") << QStringList{"--pv", "100000", "--rate", "6", "--periods", "360"}
                                 << "payment" << Loan(100000, 0, 6, 360, 0);
        QTest::newRow("payment, weeks up front")
            << QStringList{"--pv", "100000",      "--rate", "6",        "--periods",
                           "360",  "--frequency", "weekly", "--timing", "upfront"}
            << "payment" << Loan(100000, 0, 6, 360, 0, true, 52);
        QTest::newRow("payment to a future balance, named")
            << QStringList{"--solve",   "payment", "--pv", "100000", "--rate",    "6",
                           "--periods", "60",      "--fv", "80000",  "--payment", "1"}
            << "payment" << Loan(100000, 1, 6, 60, 80000);
        QTest::newRow("future balance") << QStringList{"--pv",      "100000", "--rate",    "6",
                                                       "--periods", "360",    "--payment", "599.55"}
                                        << "fv" << Loan(100000, 599.55, 6, 360, 0);
        QTest::newRow("periods") << QStringList{"--pv", "100000", "--rate", "6", "--payment", "700"}
                                 << "periods" << Loan(100000, 700, 6, 0, 0);
        QTest::newRow("rate") << QStringList{"--pv", "100000",    "--periods",
                                             "360",  "--payment", "599.55"}
                              << "rate" << Loan(100000, 599.55, 0, 360, 0);
        QTest::newRow("present balance, fortnights")
            << QStringList{"--rate",    "6",      "--periods",   "360",
                           "--payment", "599.55", "--frequency", "biweekly"}
            << "pv" << Loan(0, 599.55, 6, 360, 0, false, 26);
        QTest::newRow("tiny rate")
            << QStringList{"--pv", "1e-3", "--rate", "1e-9", "--periods", "7"} << "payment"
            << Loan(1e-3, 0, 1e-9, 7, 0);
    }

    void jsonHasTheEnginesFigures() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, solved);
        QFETCH(LoanState, loan);
        const Run run = Tavrino(QStringList{"solve", "--format", "json"} + arguments);
        QCOMPARE(run.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(json.value("solved").toString(), solved);
        QCOMPARE(json.value("frequency").toString(),
                 QString(loan.PeriodsPerYear == 52   ? "weekly"
                         : loan.PeriodsPerYear == 26 ? "biweekly"
                                                     : "monthly"));
        QCOMPARE(json.value("timing").toString(), QString(loan.UpFront ? "upfront" : "arrears"));

        const std::map<QString, double (*)(LoanState&)> solves = {
            {"pv", CalcPV},
            {"payment", Calcpmt},
            {"rate", Calci},
            {"periods", [](LoanState& state) { return double(Calcn(state)); }},
            {"fv", CalcFV}};
        solves.at(solved)(loan);
        const std::map<QString, double> expected = {{"pv", loan.PV},
                                                    {"payment", loan.pmt},
                                                    {"rate", loan.i},
                                                    {"periods", loan.n},
                                                    {"fv", loan.FV},
                                                    {"total_payments", TotalPayments(loan)},
                                                    {"total_interest", TotalInterest(loan)}};
        for (const auto& [name, value] : expected) {
            const QRegularExpressionMatch text =
                QRegularExpression("\"" + name + "\": ([^,\\n]+)").match(run.out);
            QVERIFY2(text.hasMatch(), qPrintable(name));
            const QString number = text.captured(1);
            QVERIFY2(SameBits(Number(number), value), qPrintable(name + " " + number));
            // As many significant digits as the shortest text that reads back, and no more.
            char shortest[32];
            const std::string_view digits(
                shortest,
                std::to_chars(shortest, shortest + 32, value, std::chars_format::scientific).ptr);
            const auto significant = [](QString text) {
                text = text.section('e', 0, 0).remove('-').remove('.');
                while (text.startsWith('0')) {
                    text.remove(0, 1);
                }
                while (text.endsWith('0')) {
                    text.chop(1);
                }
                return text.size();
            };
            QCOMPARE(significant(number), significant(QString::fromLatin1(digits)));
        }
    }

    // The schedule on standard output holds the grid's texts row for row, with "." as the decimal
    // separator and no grouping, whatever the regional settings the test runs under.
    void scheduleIsTheGridsTexts() {
        const Run run = Tavrino(
            {"solve", "--pv", "100000", "--rate", "6", "--periods", "360", "--schedule", "-"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QList<QStringList> rows = CsvRows(run.out);

        ui::ScheduleGrid grid;
        ui::InitGrid(grid);
        ui::FillGrid(grid, SolvedForPayment(100000, 6, 360));
        QCOMPARE(rows.size(), grid.Rows());
        const QLocale locale = QLocale::system();
        for (int row = 0; row < grid.Rows(); ++row) {
            QCOMPARE(rows[row].size(), grid.Cols());
            for (int col = 0; col < grid.Cols(); ++col) {
                QString shown = grid.Text(row, col);
                if (row > 0 && col > 0) {
                    shown.remove(locale.groupSeparator()).replace(locale.decimalPoint(), ".");
                }
                QCOMPARE(rows[row][col], shown.trimmed());
            }
        }
        QCOMPARE(rows.last(), QStringList({"Total", "215838.19", "115838.19", "100000.00", ""}));
    }

    // Rows keep their order; those that cannot be solved say why and keep their fields.
    void batchOfGoodAndBadRows() {
        const QByteArray input =
            "rate,PV,periods,solve,payment,frequency,timing,fv\r\n"
            "6,100000,360,,,,,\r\n"
            "6,100000,360,payment,,weekly,upfront,\r\n"
            "6%,100000,360,,,,,\r\n"
            "6,100000,,,500,,,\r\n"
            ",,,,,,,\r\n"
            "6,100000,360\r\n"
            "\"6\", 1e5 ,\"360\",,,monthly,arrears,\"0\"\n"
            "6,100000,360,pmt,,,,\n";
        const Run run = Tavrino({"batch", "--jobs", "2"}, input);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QList<QStringList> rows = CsvRows(run.out);
        QCOMPARE(rows.size(), 9);
        QCOMPARE(rows[0],
                 QStringList({"pv", "payment", "rate", "periods", "fv", "frequency", "timing",
                              "solve", "total_payments", "total_interest", "error"}));
        const auto solvedAs = [&](int row, LoanState loan) {
            Calcpmt(loan);
            const QStringList& fields = rows[row];
            QCOMPARE(fields.size(), 11);
            const std::vector<double> figures = {loan.PV, loan.pmt, loan.i, double(loan.n),
                                                 loan.FV};
            for (int k = 0; k < 5; ++k) {
                QVERIFY2(SameBits(Number(fields[k]), figures[k]), qPrintable(fields[k]));
            }
            QCOMPARE(fields[7], QString("payment"));
            QVERIFY(SameBits(Number(fields[8]), TotalPayments(loan)));
            QVERIFY(SameBits(Number(fields[9]), TotalInterest(loan)));
            QCOMPARE(fields[10], QString());
        };
        solvedAs(1, Loan(100000, 0, 6, 360, 0));
        QCOMPARE(rows[1].mid(5, 2), QStringList({"monthly", "arrears"}));
        solvedAs(2, Loan(100000, 0, 6, 360, 0, true, 52));
        QCOMPARE(rows[2].mid(5, 2), QStringList({"weekly", "upfront"}));
        QCOMPARE(rows[3], QStringList({"100000", "", "6%", "360", "", "", "", "", "", "",
                                       "rate: \"6%\" is not a number"}));
        QCOMPARE(rows[4], QStringList({"100000", "500", "6", "", "", "", "", "", "", "",
                                       "The result could not be calculated"}));
        QCOMPARE(rows[5].last(),
                 QString("solve: pv, payment, rate and periods are not given: name the one to "
                         "solve"));
        QCOMPARE(rows[6], QStringList({"100000", "", "6", "360", "", "", "", "", "", "",
                                       "the row has 3 fields and the header 8"}));
        solvedAs(7, Loan(100000, 0, 6, 360, 0));
        QCOMPARE(rows[8].last(),
                 QString("solve: \"pmt\" is not one of pv, payment, rate, periods, fv"));
    }

    // Records end in CR, LF or CRLF. A malformed record is a row of its own whose error names the
    // quote at fault, ending with its first line, and the rows after it are solved. The same on
    // one thread and on as many as asked for.
    void batchRecordsOfAnyShape_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::addColumn<QList<QStringList>>("rows");  // pv, rate, periods and error of each row
        const QStringList first = {"100000", "6", "360", ""};
        const QStringList second = {"200000", "5", "240", ""};
        const QStringList third = {"300000", "4", "120", ""};
        QTest::newRow("LF") << QByteArray("pv,rate,periods\n100000,6,360\n200000,5,240\n") << 0
                            << "" << QList<QStringList>{first, second};
        QTest::newRow("CR") << QByteArray("pv,rate,periods\r100000,6,360\r200000,5,240\r") << 0
                            << "" << QList<QStringList>{first, second};
        QTest::newRow("CRLF") << QByteArray("pv,rate,periods\r\n100000,6,360\r\n200000,5,240\r\n")
                              << 0 << "" << QList<QStringList>{first, second};
        QTest::newRow("mixed, blank lines, no end to the last")
            << QByteArray("pv,rate,periods\r\n\r\n100000,6,360\r\r \t\n200000,5,240") << 0 << ""
            << QList<QStringList>{first, second};
        QTest::newRow("stray quote")
            << QByteArray("pv,rate,periods\r100000,6\"5,360\r200000,5,240\r") << 0 << ""
            << QList<QStringList>{
                   {"100000", "6\"5", "360", "field 2 holds a quote but does not begin with one"},
                   second};
        QTest::newRow("text after a closing quote")
            << QByteArray("pv,rate,periods\n100000,\"6\"5,360\n200000,5,240\n") << 0 << ""
            << QList<QStringList>{
                   {"100000", "65", "360", "field 2 goes on after its closing quote"}, second};
        QTest::newRow("quote left open on the last line")
            << QByteArray("pv,rate,periods\n100000,6,360\n200000,5,\"240\n") << 0 << ""
            << QList<QStringList>{
                   first, {"200000", "5", "240", "field 3 opens a quote that is not closed"}};
        QTest::newRow("quote left open, CR")
            << QByteArray("pv,rate,periods\r\"100000,6,360\r200000,5,240\r300000,4,120\r") << 0
            << ""
            << QList<QStringList>{
                   {"100000,6,360", "", "", "field 1 opens a quote that is not closed"},
                   second,
                   third};
        QTest::newRow("quote closed lines later")
            << QByteArray("pv,rate,periods\n100000,\"6,360\n200000,5,240\n300000,4,\"120\"\n") << 0
            << ""
            << QList<QStringList>{
                   {"100000", "6,360", "", "field 2 opens a quote that is not closed"},
                   second,
                   third};
        QTest::newRow("header with a quote left open")
            << QByteArray("pv,\"rate,periods\n100000,6,360\n") << 2
            << "tavrino: standard input: the header row: field 2 opens a quote that is not "
               "closed\n"
            << QList<QStringList>{};
    }

    void batchRecordsOfAnyShape() {
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, err);
        QFETCH(QList<QStringList>, rows);
        const Run one = Tavrino({"batch", "--jobs", "1"}, input);
        const Run many = Tavrino({"batch", "--jobs", "100000"}, input);
        QCOMPARE(one.err, err);
        QCOMPARE(one.status, status);
        QCOMPARE(many.err, err);
        QCOMPARE(many.status, status);
        QCOMPARE(many.out, one.out);
        if (status != 0) {
            QCOMPARE(one.out, QString());
            return;
        }
        const QList<QStringList> out = CsvRows(one.out);
        QCOMPARE(out.size(), rows.size() + 1);
        for (qsizetype row = 0; row < rows.size(); ++row) {
            const QStringList& fields = out[row + 1];
            QCOMPARE(fields.size(), 11);
            QCOMPARE(QStringList({fields[0], fields[2], fields[3], fields[10]}), rows[row]);
        }
    }

    // A line too long for any loan, and a quote left open over megabytes of rows: each is one
    // row's error, read without holding the rest, and the rows after it are solved.
    void batchOfOverlongRecords() {
        const QByteArray rows = QByteArray("200000,5,240\n").repeated(200000);
        const QByteArray longLine = QByteArray(2 << 20, 'x') + '\n';
        for (const QByteArray& fault : {QByteArray("100000,\"6,360\n"), longLine}) {
            const Run run = Tavrino({"batch"}, "pv,rate,periods\n" + fault + rows);
            QCOMPARE(run.status, 0);
            const QList<QStringList> out = CsvRows(run.out);
            QCOMPARE(out.size(), 200002);
            QCOMPARE(out[1][10], fault == longLine ? "the line is longer than 1048576 bytes"
                                                   : "field 2 opens a quote that is not closed");
            QCOMPARE(QStringList({out.last()[0], out.last()[2], out.last()[3], out.last()[10]}),
                     QStringList({"200000", "5", "240", ""}));
        }
    }

    // Thousands of rows of every kind, in pieces solved on several threads: the same output as
    // on one, row for row in the order of the input.
    void batchOnOneOrFourThreads() {
        QByteArray input = "pv,payment,rate,periods,fv,solve\n";
        const QStringList kinds = {"payment", "pv", "rate", "periods", "fv"};
        const int count = 20000;
        for (int row = 0; row < count; ++row) {
            const QString kind = kinds[row % kinds.size()];
            // Some present balances are quoted with a line break inside, which must not split
            // their record, wherever the pieces begin and end.
            const QString pv = row % 97 == 0     ? QString("x")
                               : row % 1023 == 0 ? QStringLiteral("\"%1\n\"").arg(1000 + row)
                                                 : QString::number(1000 + row);
            input += QStringLiteral("%1,%2,%3,%4,0,%5\n")
                         .arg(pv)
                         .arg(kind == "payment" ? QString() : QString::number((1000 + row) / 30.0))
                         .arg(kind == "rate" ? "" : "7.5")
                         .arg(kind == "periods" ? "" : "48")
                         .arg(kind)
                         .toUtf8();
        }
        const Run one = Tavrino({"batch", "--jobs", "1", "-"}, input);
        const Run four = Tavrino({"batch", "--jobs", "4"}, input);
        const Run many = Tavrino({"batch", "--jobs", "100000"}, input);
        QCOMPARE(one.status, 0);
        QCOMPARE(four.status, 0);
        QCOMPARE(many.status, 0);
        QVERIFY(one.out == four.out);
        QVERIFY(one.out == many.out);
        const QList<QStringList> rows = CsvRows(four.out);
        QCOMPARE(rows.size(), count + 1);
        for (int row = 0; row < count; ++row) {
            if (kinds[row % kinds.size()] != "pv") {
                QCOMPARE(rows[row + 1][0], row % 97 == 0 ? QString("x")
                                           : row % 1023 == 0
                                               ? QStringLiteral("%1\n").arg(1000 + row)
                                               : QString::number(1000 + row));
            }
            QCOMPARE(rows[row + 1][10].isEmpty(), row % 97 != 0 && row % 1023 != 0);
        }
    }

    // Nothing is left of a file that cannot be written: no file, and no temporary one.
    void unwritableFolder() {
        const print::ClosedFolder closed;
        for (const char* option : {"--schedule", "--pdf"}) {
            const QString path = closed.FilePath("loan.out");
            const Run run = Tavrino(
                {"solve", "--pv", "100000", "--rate", "6", "--periods", "360", option, path});
            QCOMPARE(run.status, 3);
            QCOMPARE(run.err, "tavrino: " + path + ": Permission denied\n");
            QCOMPARE(run.out, QString());
            QVERIFY(closed.Files().isEmpty());
        }
    }

    // Both files at once: the schedule as CSV and the reports as a PDF of the printed pages.
    void filesBesideTheResult() {
        QTemporaryDir dir;
        const Run run = Tavrino({"solve", "--pv", "1000", "--rate", "12", "--periods", "3",
                                 "--schedule", dir.filePath("loan.csv"), "--pdf",
                                 dir.filePath("loan.pdf"), "--format", "json"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith("{\n  \"solved\": \"payment\","));
        QFile csv(dir.filePath("loan.csv"));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), QByteArray("Period,Payment,Interest,Principal,Balance\r\n"
                                           "1,340.02,10.00,330.02,669.98\r\n"
                                           "2,340.02,6.70,333.32,336.66\r\n"
                                           "3,340.02,3.37,336.66,.00\r\n"
                                           "Total,1020.07,20.07,1000.00,\r\n"));
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", dir.filePath("loan.pdf"), "-"});
        QVERIFY(pdftotext.waitForFinished());
        const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
        QVERIFY(pages.value(0).contains("Tavrino Results - Quillory"));
        QVERIFY(!pages.value(0).contains("Amortization Table"));
        QVERIFY(pages.value(1).contains("Amortization Table - Quillory"));
        QVERIFY(pages.value(1).contains("-- End of Table --"));
    }

    // solve --loan FILE: the loan of a file, its solved quantity solved again, bit for bit the
    // engine's; the options beside it take the place of its figures.
    void solveALoanFile() {
        QTemporaryDir dir;
        const QString mortgage = dir.filePath("mortgage.tavrino");
        files::WriteLoanFile(
            mortgage, files::LoanFileOf(SolvedForPayment(100000, 6, 360), Quantity::Payment));
        const QString weekly = dir.filePath("weekly.tavrino");
        LoanState weeklyLoan = Loan(0, 150, 5.5, 1040, 0, true, 52);
        CalcPV(weeklyLoan);
        files::WriteLoanFile(weekly, files::LoanFileOf(weeklyLoan, Quantity::PV));
        const auto json = [](const QStringList& arguments) {
            const Run run = Tavrino(QStringList{"solve", "--format", "json"} + arguments);
            return std::pair(run.status, QJsonDocument::fromJson(run.out.toUtf8()).object());
        };
        const auto number = [](const QJsonObject& object, const char* name) {
            return object.value(name).toDouble();
        };

        auto [status, result] = json({"--loan", mortgage});
        QCOMPARE(status, 0);
        QCOMPARE(result.value("solved").toString(), QString("payment"));
        QVERIFY(SameBits(number(result, "payment"), SolvedForPayment(100000, 6, 360).pmt));

        std::tie(status, result) = json({"--loan", mortgage, "--rate", "5"});
        QCOMPARE(status, 0);
        QVERIFY(SameBits(number(result, "payment"), SolvedForPayment(100000, 5, 360).pmt));

        std::tie(status, result) =
            json({"--loan", mortgage, "--payment", "700", "--solve", "periods"});
        QCOMPARE(status, 0);
        QCOMPARE(number(result, "periods"), 251);

        std::tie(status, result) = json({"--loan", weekly});
        QCOMPARE(status, 0);
        QCOMPARE(result.value("solved").toString(), QString("pv"));
        QCOMPARE(result.value("frequency").toString(), QString("weekly"));
        QCOMPARE(result.value("timing").toString(), QString("upfront"));
        QVERIFY(SameBits(number(result, "pv"), weeklyLoan.PV));

        // As printed, the same lines as the loan given by its options.
        QCOMPARE(Tavrino({"solve", "--loan", mortgage}).out,
                 Tavrino({"solve", "--pv", "100000", "--rate", "6", "--periods", "360"}).out);

        QFile bad(dir.filePath("bad.tavrino"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(R"({"format": "tavrino-loan", "version": 1, "loan": {}})"));
        bad.close();
        struct Case {
            QStringList arguments;
            QString err;
        };
        const QList<Case> cases = {
            {{"--loan", mortgage, "--payment", "700"},
             "tavrino: --solve: every quantity is given: name the one to solve\n"},
            {{"--loan", bad.fileName()},
             "tavrino: --loan: The loan file \"" + bad.fileName() +
                 "\" cannot be opened: \"loan.pv\" is missing.\n"},
            {{"--loan", dir.filePath("absent.tavrino")},
             "tavrino: --loan: The loan file \"" + dir.filePath("absent.tavrino") +
                 "\" cannot be opened: No such file or directory.\n"},
        };
        for (const Case& c : cases) {
            const Run run = Tavrino(QStringList{"solve"} + c.arguments);
            QCOMPARE(run.status, 2);
            QCOMPARE(run.err, c.err);
            QCOMPARE(run.out, QString());
        }
    }
};

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"

// tavrino rate as a user runs it: the real program in a process of its own.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "program_run.h"

namespace {

using Run = tavrino::cli::testing::ProgramRun;

// Runs `tavrino rate` with `arguments`, `input` on standard input; standard output goes to
// `output` when it names a file.
Run Rate(const QStringList& arguments, const QByteArray& input = {}, const QString& output = {}) {
    return tavrino::cli::testing::RunProgram(QStringList{"rate"} + arguments, input, output);
}

// Regulation Z, Appendix J, example (c)(1)(i): 5,000 advanced on 10 January 1978, 24 monthly
// payments of 230 from 10 February; the regulation's APR is 9.69 %.
QByteArray AppendixJExample(bool header, double sign = 1) {
    QByteArray csv = header ? "date,amount\n" : "";
    csv += "1978-01-10," + QByteArray::number(5000 * sign) + "\n";
    for (int k = 0; k < 24; ++k) {
        const QDate date = QDate(1978, 2, 10).addMonths(k);
        csv += date.toString(Qt::ISODate).toLatin1() + "," + QByteArray::number(-230 * sign) + "\n";
    }
    return csv;
}

double Number(const QString& line) {
    bool ok = false;
    const double value = line.toDouble(&ok);
    return ok ? value : std::nan("");
}

}  // namespace

class RateCommandTest : public QObject {
    Q_OBJECT

private slots:
    void eachMethod_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("us, the regulation's figure") << QStringList{} << 9.69 << 0.005;
        // The same monthly rate compounded: (1 + APR / 1200)^12 − 1 of the APR 9.685708062…
        QTest::newRow("eu") << QStringList{"--method", "eu"} << 10.127465263272805 << 1e-9;
        // Bisection of Σ P (1 + r)^−(days / 365) in 50-digit decimals.
        QTest::newRow("xirr") << QStringList{"--method", "xirr"} << 10.150532360357342 << 1e-9;
    }

    void eachMethod() {
        QFETCH(QStringList, arguments);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        for (const bool header : {true, false}) {
            const Run run = Rate(arguments, AppendixJExample(header));
            QCOMPARE(run.err, QString());
            QCOMPARE(run.status, 0);
            QVERIFY(run.out.endsWith('\n'));
            const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(std::fabs(Number(lines[0]) - expected) <= tolerance, qPrintable(lines[0]));
        }
    }

    void fromAFileAndAsTheLenderSeesIt() {
        QTemporaryDir dir;
        QFile file(dir.filePath("flows.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(AppendixJExample(true, -1));
        file.close();
        const Run run = Rate({file.fileName()});
        QCOMPARE(run.status, 0);
        QCOMPARE(std::round(Number(run.out.trimmed()) * 100) / 100, 9.69);
    }

    void json() {
        const Run us = Rate({"--format", "json"}, AppendixJExample(true));
        QCOMPARE(us.status, 0);
        const QJsonObject object = QJsonDocument::fromJson(us.out.toUtf8()).object();
        QCOMPARE(object.value("method").toString(), "us");
        QCOMPARE(object.value("unit_period").toString(), "month");
        QCOMPARE(object.value("unit_periods_per_year").toDouble(), 12.0);
        QCOMPARE(object.value("rates").toArray().size(), 1);

        // 100 lent, 230 back, 132 lent again, a year apart: 10 % and 20 %.
        const QByteArray twoRates = "2001-01-01,-100\n2002-01-01,230\n2003-01-01,-132\n";
        const Run xirr = Rate({"--method", "xirr", "--format", "json"}, twoRates);
        QCOMPARE(xirr.status, 0);
        const QJsonObject both = QJsonDocument::fromJson(xirr.out.toUtf8()).object();
        QCOMPARE(both.keys(), QStringList({"method", "rates"}));
        const QJsonArray rates = both.value("rates").toArray();
        QCOMPARE(rates.size(), 2);
        QVERIFY(std::fabs(rates[0].toDouble() - 10) < 1e-9);
        QVERIFY(std::fabs(rates[1].toDouble() - 20) < 1e-9);

        const Run text = Rate({"--method", "xirr"}, twoRates);
        QCOMPARE(text.out.split('\n', Qt::SkipEmptyParts).size(), 2);
    }

    void failures_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("unknown method") << QStringList{"--method", "uk"} << QByteArray() << 2
                                        << "tavrino: --method: \"uk\" is not one of us, eu, xirr\n";
        QTest::newRow("unknown format") << QStringList{"--format", "xml"} << QByteArray() << 2
                                        << "tavrino: --format: \"xml\" is not one of text, json\n";
        QTest::newRow("two files") << QStringList{"a.csv", "b.csv"} << QByteArray() << 2
                                   << "tavrino: rate reads one file, and \"b.csv\" is a second "
                                      "one\n";
        QTest::newRow("missing file")
            << QStringList{"/nonexistent/flows.csv"} << QByteArray() << 2
            << "tavrino: /nonexistent/flows.csv: No such file or directory\n";
        QTest::newRow("no rows") << QStringList{} << QByteArray("date,amount\n") << 2
                                 << "tavrino: standard input: there are no date,amount rows\n";
        QTest::newRow("not a date")
            << QStringList{} << QByteArray("date,amount\n2020-01-01,-1\n2020-02-30,1\n") << 2
            << "tavrino: standard input: row 3: \"2020-02-30\" is not a date of the calendar\n";
        QTest::newRow("not an amount") << QStringList{} << QByteArray("2020-01-01,1e\n") << 2
                                       << "tavrino: standard input: row 1: \"1e\" is not a "
                                          "number\n";
        QTest::newRow("three fields") << QStringList{} << QByteArray("2020-01-01,1,2\n") << 2
                                      << "tavrino: standard input: row 1: the row has 3 fields, "
                                         "not the two of date,amount\n";
        QTest::newRow("all one way")
            << QStringList{} << QByteArray("2020-01-01,100\n2020-02-01,5\n") << 1
            << "tavrino: Every cash flow is money to the borrower: no rate balances them.\n";
        QTest::newRow("no rate") << QStringList{"--method", "eu"}
                                 << QByteArray("2020-01-01,100\n2021-01-01,-50\n2022-01-01,100\n")
                                 << 1 << "tavrino: No rate balances these cash flows.\n";
        QTest::newRow("beyond numbers")
            << QStringList{"--method", "xirr"} << QByteArray("2020-01-01,-1\n2020-01-02,1e300\n")
            << 1 << "tavrino: The rate of these cash flows lies beyond the range of numbers.\n";
    }

    void failures() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, err);
        const Run run = Rate(arguments, input);
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.status, status);
    }

    // A full device and a closed standard output, for real.
    void outputThatCannotBeWritten() {
        const Run full = Rate({}, AppendixJExample(true), QStringLiteral("/dev/full"));
        QCOMPARE(full.status, 3);
        QCOMPARE(full.err, "tavrino: standard output: No space left on device\n");

        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {"-c",
                     QStringLiteral("printf '2001-01-01,-100\\n2002-01-01,110\\n' | "
                                    "exec \"$0\" rate >&-"),
                     QStringLiteral(TAVRINO_PROGRAM)});
        QVERIFY(shell.waitForFinished(120000));
        QCOMPARE(shell.exitCode(), 3);
        QVERIFY(shell.readAllStandardError().startsWith("tavrino: standard output: "));
    }

    void usage() {
        QProcess process;
        process.start(QStringLiteral(TAVRINO_PROGRAM), {"--help"});
        QVERIFY(process.waitForFinished(120000));
        const QString usage = QString::fromUtf8(process.readAllStandardOutput());
        for (const char* text : {"tavrino rate [--method us|eu|xirr] [--format text|json] [FILE|-]",
                                 "--method xirr"}) {
            QVERIFY2(usage.contains(text), text);
        }
    }
};

QTEST_MAIN(RateCommandTest)
#include "rate_command_test.moc"

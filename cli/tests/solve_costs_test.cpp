// tavrino solve with the costs of a loan, as a user runs it: the real program in a process of its
// own.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "program_run.h"

namespace {

using Run = tavrino::cli::testing::ProgramRun;

Run Solve(const QStringList& arguments) {
    return tavrino::cli::testing::RunProgram(QStringList{"solve"} + arguments);
}

// 200,000 at 4.5 % over 360 months, the first payment on 15 April 2026: the payment is
// 200000 · r / (1 − (1 + r)^−360) = 1,013.3706196517716 with r = 0.375 %, 360 of them
// 364,813.4230746378.
const QStringList kLoan = {"--pv",      "200000", "--rate",       "4.5",
                           "--periods", "360",    "--first-date", "2026-04-15"};

bool Near(double value, double expected, double tolerance) {
    return std::abs(value - expected) <= tolerance;
}

}  // namespace

class SolveCostsTest : public QObject {
    Q_OBJECT

private slots:
    // Amounts by hand: prepaid finance charge = points + fees + fees added to the loan + odd days'
    // interest (200000 · 4.5 % · days / 365), amount financed = 200000 − it, finance charge =
    // 364813.4230746378 − amount financed. The rates by bisection in python3 of the equations
    // apart from the program: US, Σ P / ((1 + f·i)(1 + i)^t) = amount financed, t whole months and
    // f the days left over / 30, APR = 1200 i; EU, Σ P (1 + X)^−(months / 12 + days / 365).
    void figuresOfAnOffer_data() {
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<double>("oddDaysInterest");
        QTest::addColumn<double>("amountFinanced");
        QTest::addColumn<double>("financeCharge");
        QTest::addColumn<double>("aprUs");
        QTest::addColumn<double>("aprcEu");
        QTest::newRow("points and fees, regular first period")
            << QStringList{"--loan-date", "2026-03-15", "--points", "2", "--fees", "1800"} << 0.0
            << 194200.0 << 170613.42307463777 << 4.752831705566107 << 4.857745655032996;
        QTest::newRow("fees added to the loan, first period 5 days long")
            << QStringList{"--loan-date", "2026-03-10", "--points",        "2",
                           "--fees",      "1800",       "--fees-financed", "500"}
            << 123.28767123287672 << 193576.7123287671 << 171236.71074587066 << 4.774933321981267
            << 4.880923720742414;
        QTest::newRow("no costs, first period 5 days short: the interest given back")
            << QStringList{"--loan-date", "2026-03-20"} << -123.28767123287672 << 200123.2876712329
            << 164690.13540340489 << 4.4989929018431685 << 4.5933354332647784;
    }

    void figuresOfAnOffer() {
        QFETCH(QStringList, costs);
        QFETCH(double, oddDaysInterest);
        QFETCH(double, amountFinanced);
        QFETCH(double, financeCharge);
        QFETCH(double, aprUs);
        QFETCH(double, aprcEu);
        const Run run = Solve(kLoan + costs + QStringList{"--format", "json"});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QJsonObject result = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonObject figures = result.value("costs").toObject();
        const auto number = [&figures](const char* name) { return figures.value(name).toDouble(); };
        QVERIFY(Near(number("odd_days_interest"), oddDaysInterest, 1e-9));
        QVERIFY(Near(number("amount_financed"), amountFinanced, 1e-8));
        QVERIFY(Near(number("finance_charge"), financeCharge, 1e-8));
        QVERIFY(Near(number("total_of_payments"), 364813.4230746378, 1e-8));
        QCOMPARE(figures.value("apr_us").toArray().size(), 1);
        QVERIFY(Near(figures.value("apr_us").toArray().at(0).toDouble(), aprUs, 1e-9));
        QCOMPARE(figures.value("apr_us_unit_period").toString(), QString("month"));
        QCOMPARE(number("apr_us_unit_periods_per_year"), 12.0);
        QCOMPARE(figures.value("aprc_eu").toArray().size(), 1);
        QVERIFY(Near(figures.value("aprc_eu").toArray().at(0).toDouble(), aprcEu, 1e-9));
        // (1 + 0.045 / 12)^12 − 1
        QVERIFY(Near(number("effective_annual_rate"), 4.593982504058958, 1e-12));
        QCOMPARE(result.value("analysis").toObject().value("first_date").toString(),
                 QString("2026-04-15"));
    }

    // The text adds the figures as printed and says what they leave out and how odd days count.
    void textTellsTheFiguresAndTheirConvention() {
        const Run run = Solve(kLoan + QStringList{"--loan-date", "2026-03-10", "--points", "2",
                                                  "--fees", "1800", "--fees-financed", "500"});
        QCOMPARE(run.status, 0);
        // Label, then its value as printed.
        const QList<QStringList> expected = {{"Cost of the Loan"},
                                             {"Odd days' interest:", "123.29"},
                                             {"Amount financed:", "193,576.71"},
                                             {"Finance charge:", "171,236.71"},
                                             {"Total of payments:", "364,813.42"},
                                             {"APR \\(US\\):", "4.775 % \\(unit-period: month\\)"},
                                             {"APRC \\(EU\\):", "4.881 %"},
                                             {"Effective annual rate:", "4.594 %"},
                                             {"Voluntary extra and one-off payments are left out"},
                                             {"Odd days' interest: a loan date before"}};
        for (const QStringList& line : expected) {
            const QRegularExpression pattern(line.join(" +") + (line.size() > 1 ? "\\n" : ""));
            QVERIFY2(run.out.contains(pattern), qPrintable(pattern.pattern() + " in\n" + run.out));
        }
    }

    // Without a first date, the first payment falls a regular period after the loan date: no odd
    // days.
    void loanDateSetsTheFirstPayment() {
        const Run run = Solve({"--pv", "1000", "--rate", "12", "--periods", "12", "--loan-date",
                               "2026-01-15", "--format", "json"});
        QCOMPARE(run.status, 0);
        const QJsonObject costs =
            QJsonDocument::fromJson(run.out.toUtf8()).object().value("costs").toObject();
        QCOMPARE(costs.value("loan_date").toString(), QString("2026-01-15"));
        QCOMPARE(costs.value("odd_days_interest").toDouble(), 0.0);
        // No costs: the APR is the nominal rate, the APRC the effective one, 1.01^12 − 1.
        QVERIFY(Near(costs.value("apr_us").toArray().at(0).toDouble(), 12, 1e-9));
        QVERIFY(Near(costs.value("aprc_eu").toArray().at(0).toDouble(), 12.682503013196977, 1e-9));
    }

    // solve --loan takes the file's costs; an option beside it takes the place of one of them.
    void loanFileKeepsTheCosts() {
        QTemporaryDir dir;
        const QString path = dir.filePath("offer.tavrino");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": "tavrino-loan", "version": 1,
            "loan": {"pv": 200000, "payment": 0, "rate": 4.5, "periods": 360, "fv": 0,
                     "frequency": "monthly", "timing": "arrears", "solved": "payment"},
            "analysis": {"first_date": "2026-04-15", "extra": {"amount": 0, "from": 1},
                         "one_offs": [], "rate_changes": [], "whole_cents": false,
                         "costs": {"loan_date": "2026-03-15", "points": 2, "fees": 1800,
                                   "fees_financed": 0}}})");
        file.close();
        const auto costsOf = [&path](const QStringList& options) {
            const Run run = Solve(
                QStringList{"--loan", path, "--first-date", "2026-04-15", "--format", "json"} +
                options);
            return QJsonDocument::fromJson(run.out.toUtf8()).object().value("costs").toObject();
        };
        // As the first offer of figuresOfAnOffer.
        QVERIFY(Near(costsOf({}).value("amount_financed").toDouble(), 194200, 1e-8));
        QVERIFY(
            Near(costsOf({}).value("apr_us").toArray().at(0).toDouble(), 4.752831705566107, 1e-9));
        QVERIFY(Near(costsOf({"--fees", "0"}).value("amount_financed").toDouble(), 196000, 1e-8));
    }

    void wrongCosts_data() {
        QTest::addColumn<QStringList>("costs");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        QTest::newRow("points not a number") << QStringList{"--points", "two"} << 2
                                             << "tavrino: --points: \"two\" is not a number\n";
        QTest::newRow("not a date") << QStringList{"--loan-date", "2026-02-30"} << 2
                                    << "tavrino: --loan-date: \"2026-02-30\" is not a date of "
                                       "the calendar\n";
        QTest::newRow("loan date after the first payment")
            << QStringList{"--loan-date", "2026-05-01"} << 1
            << "tavrino: the costs cannot be worked out: The loan date must come before the first "
               "payment.\n";
        QTest::newRow("nothing financed")
            << QStringList{"--fees", "200000"} << 1
            << "tavrino: the costs cannot be worked out: The costs come to the whole present "
               "balance or more: nothing is left financed.\n";
    }

    void wrongCosts() {
        QFETCH(QStringList, costs);
        QFETCH(int, status);
        QFETCH(QString, err);
        const Run run = Solve(kLoan + costs);
        QCOMPARE(run.err, err);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, QString());
    }
};

QTEST_MAIN(SolveCostsTest)
#include "solve_costs_test.moc"

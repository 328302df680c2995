// tavrino batch with the costs of its loans, as a user runs it: the real program in a process of
// its own.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <cmath>

#include "program_run.h"

namespace {

using Run = tavrino::cli::testing::ProgramRun;

Run Tavrino(const QStringList& arguments, const QByteArray& input = {}) {
    return tavrino::cli::testing::RunProgram(arguments, input);
}

// The rows of CSV whose records are single lines ending in CRLF, quoted fields unquoted.
QList<QStringList> CsvRows(const QString& text) {
    static const QRegularExpression field(QStringLiteral("(\"(?:[^\"]|\"\")*\"|[^,]*)(,|$)"));
    QList<QStringList> rows;
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList row;
        for (qsizetype at = 0; at <= line.size();) {
            const QRegularExpressionMatch match = field.match(line, at);
            QString value = match.captured(1);
            if (value.startsWith('"')) {
                value = value.mid(1, value.size() - 2)
                            .replace(QStringLiteral("\"\""), QStringLiteral("\""));
            }
            row << value;
            at = match.capturedEnd() + (match.captured(2).isEmpty() ? 1 : 0);
        }
        rows << row;
    }
    return rows;
}

bool Near(double value, double expected) {
    return std::abs(value - expected) <= 1e-9 * std::fmax(1, std::abs(expected));
}

const QStringList kHeading = {"pv",
                              "payment",
                              "rate",
                              "periods",
                              "fv",
                              "frequency",
                              "timing",
                              "solve",
                              "loan_date",
                              "points",
                              "fees",
                              "fees_financed",
                              "total_payments",
                              "total_interest",
                              "amount_financed",
                              "finance_charge",
                              "apr_us",
                              "aprc_eu",
                              "error"};

int Column(const char* name) {
    return static_cast<int>(kHeading.indexOf(QString::fromLatin1(name)));
}

}  // namespace

class BatchCostsTest : public QObject {
    Q_OBJECT

private slots:
    // Figures by python3, apart from the program: the payment p = pv·r / (1 − (1 + r)^−n) (divided
    // by 1 + r up front), amount financed = pv − points − fees − fees added to the loan, finance
    // charge = total of payments − it, and the rates by bisection of
    //     amount financed = Σ p / (1 + i)^k
    // over the whole periods from the loan date (a regular first period: no odd days), APR = i
    // times the periods a year, APRC = (1 + i)^(periods a year) − 1, as months are twelfths of a
    // year and weeks fifty-seconds.
    void figuresOfEachRow() {
        const QByteArray input =
            "pv,rate,periods,fv,frequency,timing,loan_date,points,fees,fees_financed\n"
            "1000,12,12,,,,2026-01-15,1,20,30\n"
            "1000,12,12,,,upfront,2026-01-15,1,20,30\n"
            "5000,10,52,,weekly,,2026-01-05,,50,\n";
        const Run run = Tavrino({"batch", "--jobs", "1"}, input);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QList<QStringList> rows = CsvRows(run.out);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], kHeading);
        struct Expected {
            QStringList costs;  // as written back: the loan date and the three numbers
            double payment;
            double totalPayments;
            double amountFinanced;
            double financeCharge;
            double aprUs;
            double aprcEu;
        };
        const Expected expected[] = {
            {{"2026-01-15", "1", "20", "30"},
             88.8487886783416,
             1066.1854641400992,
             940,
             126.18546414009916,
             23.918144773977225,
             26.722440197706533},
            // The first payment on the loan date, netted with the advance.
            {{"2026-01-15", "1", "20", "30"},
             87.96909770132832,
             1055.6291724159398,
             940,
             115.62917241593982,
             26.199791917077818,
             29.58654307761508},
            {{"2026-01-05", "0", "50", "0"},
             101.13400242239942,
             5258.96812596477,
             4950,
             308.96812596476957,
             12.012476011471707,
             12.748131910024663},
        };
        for (int row = 1; row < rows.size(); ++row) {
            const QStringList& fields = rows[row];
            const Expected& figures = expected[row - 1];
            QCOMPARE(fields.size(), kHeading.size());
            QCOMPARE(fields.last(), QString());
            QCOMPARE(fields.mid(Column("loan_date"), 4), figures.costs);
            const auto number = [&fields](const char* name) {
                return fields[Column(name)].toDouble();
            };
            QVERIFY2(Near(number("payment"), figures.payment), qPrintable(fields.join(',')));
            QVERIFY(Near(number("total_payments"), figures.totalPayments));
            QCOMPARE(number("amount_financed"), figures.amountFinanced);
            QVERIFY(Near(number("finance_charge"), figures.financeCharge));
            QVERIFY2(Near(number("apr_us"), figures.aprUs), qPrintable(fields[Column("apr_us")]));
            QVERIFY2(Near(number("aprc_eu"), figures.aprcEu),
                     qPrintable(fields[Column("aprc_eu")]));
        }
    }

    // 1000 lent at 0 % and repaid by three payments of 2500 / 3, the last one less the 1500 owed
    // back to the borrower: 1000 − p·v − p·v² + (1500 − p)·v³ = 0 for v = 1 / (1 + i), which is
    // (v − 1)(4v² − v − 6) = 0 times p / 4: v = 1 and v = (1 + √97) / 8, i = 1 / v − 1.
    void severalRatesInWords() {
        const Run run =
            Tavrino({"batch"}, "pv,rate,periods,fv,loan_date\n1000,0,3,-1500,2026-01-15\n");
        QCOMPARE(run.status, 0);
        const QList<QStringList> rows = CsvRows(run.out);
        QCOMPARE(rows.size(), 2);
        const double i = 8 / (1 + std::sqrt(97.0)) - 1;
        const QList<QPair<const char*, double>> rates = {
            {"apr_us", 1200 * i}, {"aprc_eu", 100 * (std::pow(1 + i, 12) - 1)}};
        for (const auto& [column, lower] : rates) {
            const QString text = rows[1][Column(column)];
            const QString words = QStringLiteral("these flows have several rates: ");
            QVERIFY2(text.startsWith(words), qPrintable(text));
            const QStringList numbers = text.mid(words.size()).split(QStringLiteral(", "));
            QCOMPARE(numbers.size(), 2);
            QVERIFY2(Near(numbers[0].toDouble(), lower), qPrintable(text));
            QVERIFY2(std::abs(numbers[1].toDouble()) < 1e-9, qPrintable(text));
        }
    }

    // With no loan date the loan is paid out as solve has it without --loan-date: one regular
    // period before the first payment, on the first day of next month. The figures are solve's.
    void sameFiguresAsSolve() {
        const Run batch = Tavrino({"batch"},
                                  "pv,rate,periods,points,fees_financed\n"
                                  "200000,4.5,360,2,500\n");
        const Run solve = Tavrino({"solve", "--pv", "200000", "--rate", "4.5", "--periods", "360",
                                   "--points", "2", "--fees-financed", "500", "--format", "json"});
        QCOMPARE(batch.status, 0);
        QCOMPARE(solve.status, 0);
        const QStringList row = CsvRows(batch.out).value(1);
        QCOMPARE(row.size(), kHeading.size());
        const QJsonObject costs =
            QJsonDocument::fromJson(solve.out.toUtf8()).object().value("costs").toObject();
        QCOMPARE(row[Column("loan_date")], costs.value("loan_date").toString());
        QCOMPARE(row[Column("amount_financed")].toDouble(),
                 costs.value("amount_financed").toDouble());
        QCOMPARE(row[Column("finance_charge")].toDouble(),
                 costs.value("finance_charge").toDouble());
        QCOMPARE(row[Column("apr_us")].toDouble(),
                 costs.value("apr_us").toArray().at(0).toDouble());
        QCOMPARE(row[Column("aprc_eu")].toDouble(),
                 costs.value("aprc_eu").toArray().at(0).toDouble());
        // 200000 − 2 % − 500
        QCOMPARE(row[Column("amount_financed")].toDouble(), 195500.0);
    }

    // A cost that is no value, or costs that cannot be worked out, fail their row alone: its
    // fields as they came, the error naming the column; the rows around it are solved.
    void badCostsFailTheirRow() {
        const QByteArray input =
            "fees,pv,rate,periods,loan_date\n"
            "10,1000,12,12,2026-01-15\n"
            "ten,1000,12,12,2026-01-15\n"
            "10,1000,12,12,2026-02-30\n"
            "10,1000,12,12,15/01/2026\n"
            "1000,1000,12,12,2026-01-15\n"
            "10,1000,12,12,2026-01-15\n";
        const Run run = Tavrino({"batch", "--jobs", "2"}, input);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        const QList<QStringList> rows = CsvRows(run.out);
        QCOMPARE(rows.size(), 7);
        const auto failed = [](const QString& fees, const QString& loanDate, const QString& error) {
            QStringList row(kHeading.size());
            row[Column("pv")] = "1000";
            row[Column("rate")] = "12";
            row[Column("periods")] = "12";
            row[Column("fees")] = fees;
            row[Column("loan_date")] = loanDate;
            row.last() = error;
            return row;
        };
        QCOMPARE(rows[2], failed("ten", "2026-01-15", "fees: \"ten\" is not a number"));
        QCOMPARE(rows[3], failed("10", "2026-02-30",
                                 "loan_date: \"2026-02-30\" is not a date of the calendar"));
        QCOMPARE(rows[4],
                 failed("10", "15/01/2026", "loan_date: \"15/01/2026\" is not a date YYYY-MM-DD"));
        QCOMPARE(rows[5], failed("1000", "2026-01-15",
                                 "costs: The costs come to the whole present balance or more: "
                                 "nothing is left financed."));
        for (const int row : {1, 6}) {
            QCOMPARE(rows[row].last(), QString());
            QCOMPARE(rows[row][Column("amount_financed")], QString("990"));
        }
    }
};

QTEST_MAIN(BatchCostsTest)
#include "batch_costs_test.moc"

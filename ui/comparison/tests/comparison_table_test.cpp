// The comparison as a table of texts, as shown and printed or plain for a spreadsheet, and the
// window's column for a main window whose loan cannot be had.
#include "comparison_table.h"

#include <QAccessible>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <cmath>

#include "loan_comparison_window.h"
#include "loan_error.h"
#include "loan_fixture.h"

using namespace tavrino;
using namespace tavrino::ui;
using namespace std::chrono_literals;

namespace {

ComparedLoan Mortgage(const QString& name, double rate, std::optional<AnalysisEntries> analysis) {
    return {name, files::LoanFileOf(SolvedForPayment(100000, rate, 360), Quantity::Payment,
                                    std::move(analysis))};
}

const std::vector<std::string>* Row(const print::TitledTable& table, const std::string& label) {
    for (const std::vector<std::string>& row : table.rows) {
        if (row.front() == label) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

class ComparisonTableTest : public QObject {
    Q_OBJECT

private slots:
    void figuresAsShownAndPlain() {
        AnalysisEntries extra;
        extra.firstPaymentDate = 2027y / 1 / 1d;
        extra.extraPayment = 100;
        const std::vector<ComparisonColumn> columns = {
            CompareLoan(Mortgage("five", 5, extra), 2027y / 1 / 1d),
            CompareLoan(Mortgage("six", 6, std::nullopt), 2027y / 1 / 1d),
        };
        const print::TitledTable shown = ComparisonTable(columns, ComparisonText::Regional);
        const print::TitledTable plain = ComparisonTable(columns, ComparisonText::Plain);
        QCOMPARE(shown.title, std::string("Loan Comparison"));
        QCOMPARE(shown.rows.front(), (std::vector<std::string>{"", "five", "six"}));
        std::vector<std::string> labels;
        for (const auto& row : shown.rows) {
            labels.push_back(row.front());
        }
        QCOMPARE(labels, (std::vector<std::string>{
                             "", "Present balance", "Annual rate", "Periods", "Frequency", "Timing",
                             "Future balance", "Loan Analysis inputs", "Payment",
                             "Number of payments", "Payoff date", "Total paid", "Total interest",
                             "Payment difference", "Number of payments, difference",
                             "Total paid against the first", "Total interest against the first"}));
        QCOMPARE(Row(shown, "Total paid")->at(2), std::string("215,838.19"));
        QCOMPARE(Row(plain, "Total paid")->at(2), std::string("215838.19"));
        QCOMPARE(Row(shown, "Annual rate")->at(2), std::string("6.000 %"));
        QCOMPARE(Row(plain, "Annual rate")->at(2), std::string("6.000"));
        QCOMPARE(Row(plain, "Payoff date")->at(2), std::string("2056-12-01"));
        QCOMPARE(Row(shown, "Loan Analysis inputs")->at(1),
                 std::string("extra 100.00 from period 1; whole cents"));
        QCOMPARE(Row(shown, "Loan Analysis inputs")->at(2), std::string("none"));
        // More than the first: a plus; the first column against itself: nothing.
        for (const char* row :
             {"Payment difference", "Number of payments, difference",
              "Total paid against the first", "Total interest against the first"}) {
            QVERIFY2(Row(shown, row)->at(2).starts_with('+'), row);
            QCOMPARE(Row(shown, row)->at(1), std::string());
        }
        // By value, from python3 apart from the program. "six" is its amortization schedule:
        // 599.55052515 a month, 360 payments, 215,838.18905 paid, 115,838.18905 of it interest.
        // "five" pays 536.82 + 100.00 in whole cents, each period's interest the balance times
        // 0.05 / 12 rounded to the cent, until a payment clears the balance: 256 payments,
        // 162,675.95 paid, 62,675.95 of it interest. Six less five: 62.73, 104 payments, and
        // 53,162.24 both paid and of interest, the same principal being repaid.
        using Texts = std::vector<std::string>;
        QCOMPARE(*Row(shown, "Payment difference"), (Texts{"Payment difference", "", "+62.73"}));
        QCOMPARE(*Row(shown, "Number of payments, difference"),
                 (Texts{"Number of payments, difference", "", "+104"}));
        QCOMPARE(*Row(shown, "Total paid against the first"),
                 (Texts{"Total paid against the first", "", "+53,162.24"}));
        QCOMPARE(*Row(shown, "Total interest against the first"),
                 (Texts{"Total interest against the first", "", "+53,162.24"}));
        QVERIFY(Row(shown, "Not compared, because") == nullptr);
    }

    void aPayoffPastTheYear9999TakesTheExpandedForm() {
        LoanState weekly = Loan(100000, 0, 1, 500'000, 0, false, 52);
        Calcpmt(weekly);
        const std::vector<ComparisonColumn> columns = {CompareLoan(
            {"long", files::LoanFileOf(weekly, Quantity::Payment, std::nullopt)}, 2027y / 1 / 1d)};
        // 499,999 weeks after 1 January 2027: 23 cycles of 400 years (146,097 days each) and
        // 139,762 days more, 28 August 2409 moved on by 9,200 years.
        QCOMPARE(Row(ComparisonTable(columns, ComparisonText::Plain), "Payoff date")->at(1),
                 std::string("+11609-08-28"));
        QVERIFY(Row(ComparisonTable(columns, ComparisonText::Regional), "Payoff date")
                    ->at(1)
                    .find("11609") != std::string::npos);
    }

    // Offers of 10,000 over 12 months from 1 January 2027, not in whole cents: the first at 12 %
    // without costs, one at 6 % with 2 points and 100 in fees, one at 11.9 % with 500 in fees.
    // Expected figures from python3 apart from the program: the cost if repaid after period k is
    // costs + k payments + the balance then; the 6 % offer's stays at or below the first's from
    // period 9 (it is 10.61 above after period 8, 7.06 below after period 9), the 11.9 % offer's
    // never (494.39 above at the end). The APRs by bisection of Σ P / (1 + i)^j = 9,700, and the
    // APRCs of Σ P (1 + X)^(−j/12); a loan without costs as one with none to pay.
    void costsAndBreakEvenAgainstTheFirst() {
        const auto offer = [](const QString& name, double rate, std::optional<LoanCosts> costs) {
            AnalysisEntries entries;
            entries.firstPaymentDate = 2027y / 1 / 1d;
            entries.wholeCents = false;
            entries.costs = costs;
            return ComparedLoan{name, files::LoanFileOf(SolvedForPayment(10000, rate, 12),
                                                        Quantity::Payment, entries)};
        };
        std::vector<ComparisonColumn> columns = {
            CompareLoan(offer("twelve", 12, std::nullopt), 2027y / 1 / 1d),
            CompareLoan(offer("six", 6, LoanCosts{.points = 2, .feesAtSigning = 100}),
                        2027y / 1 / 1d),
            CompareLoan(offer("eleven nine", 11.9, LoanCosts{.feesAtSigning = 500}),
                        2027y / 1 / 1d),
        };
        QVERIFY(Row(ComparisonTable(columns, ComparisonText::Plain), "APR (US)") == nullptr);
        AddCosts(columns);
        const print::TitledTable plain = ComparisonTable(columns, ComparisonText::Plain);
        const auto row = [&plain](const std::string& label) {
            const std::vector<std::string>* found = Row(plain, label);
            return found ? *found : std::vector<std::string>{"missing: " + label};
        };
        using Texts = std::vector<std::string>;
        QCOMPARE(row("Costs paid up front"),
                 (Texts{"Costs paid up front", ".00", "300.00", "500.00"}));
        QCOMPARE(row("Amount financed"),
                 (Texts{"Amount financed", "10000.00", "9700.00", "9500.00"}));
        QCOMPARE(row("APR (US)").at(1), std::string("12.000"));
        QCOMPARE(row("APR (US)").at(2), std::string("11.742"));
        QCOMPARE(row("APRC (EU)").at(1), std::string("12.683"));
        QCOMPARE(row("APRC (EU)").at(2), std::string("12.395"));
        QCOMPARE(row("Break-even against the first"),
                 (Texts{"Break-even against the first", "", "period 9", "never"}));
        QVERIFY(Row(plain, "No cost figures, because") == nullptr);
    }

    // The cost if repaid after period k, by the recurrence of the balance written here: costs up
    // front + k payments + the balance b_k = b_(k-1)·(1 + r) − P, b_0 = 10,000, P = 10,000·r / (1 −
    // (1 + r)^−12). The curves cross where the break-even row says: the 6 % offer's stays at or
    // below the 12 % one's from period 9 on. The window shows that chart when its Chart box asks,
    // named and described in words.
    void costIfRepaidCrossesAtTheBreakEven() {
        AnalysisEntries plain;
        plain.firstPaymentDate = 2027y / 1 / 1d;
        plain.wholeCents = false;
        AnalysisEntries withCosts = plain;
        withCosts.costs = LoanCosts{.points = 2, .feesAtSigning = 100};
        std::vector<ComparisonColumn> columns = {
            CompareLoan({"twelve", files::LoanFileOf(SolvedForPayment(10000, 12, 12),
                                                     Quantity::Payment, plain)},
                        2027y / 1 / 1d),
            CompareLoan({"six", files::LoanFileOf(SolvedForPayment(10000, 6, 12), Quantity::Payment,
                                                  withCosts)},
                        2027y / 1 / 1d),
        };
        AddCosts(columns);
        const auto expected = [](double annualRate, double upFront) {
            const double r = annualRate / 1200;
            const double payment = 10000 * r / (1 - std::pow(1 + r, -12));
            std::vector<double> costs;
            double balance = 10000;
            for (int k = 0; k <= 12; ++k) {
                if (k > 0) {
                    balance = balance * (1 + r) - payment;
                }
                costs.push_back(upFront + k * payment + balance);
            }
            return costs;
        };
        const std::vector<double> twelve = expected(12, 0);
        const std::vector<double> six = expected(6, 300);
        const std::vector<BalancePoint> twelveCurve = RepaymentCostCurve(columns[0]);
        const std::vector<BalancePoint> sixCurve = RepaymentCostCurve(columns[1]);
        QCOMPARE(twelveCurve.size(), std::size_t{13});
        QCOMPARE(sixCurve.size(), std::size_t{13});
        int lastAbove = 0;
        for (int k = 0; k <= 12; ++k) {
            QCOMPARE(twelveCurve[k].period, k);
            QCOMPARE(sixCurve[k].date, twelveCurve[k].date);
            QVERIFY2(std::abs(twelveCurve[k].balance - twelve[k]) < 1e-6,
                     qPrintable(QString::number(k)));
            QVERIFY2(std::abs(sixCurve[k].balance - six[k]) < 1e-6, qPrintable(QString::number(k)));
            if (sixCurve[k].balance > twelveCurve[k].balance) {
                lastAbove = k;
            }
        }
        QCOMPARE(lastAbove + 1, 9);
        const print::TitledTable table = ComparisonTable(columns, ComparisonText::Plain);
        const std::vector<std::string>* breakEven = Row(table, "Break-even against the first");
        QVERIFY(breakEven != nullptr);
        QCOMPARE(breakEven->at(2), std::string("period 9"));
        const QList<ChartLine> lines = RepaymentCostLines(columns);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1].name, QString("six"));
        QCOMPARE(lines[1].points.size(), 13);
        QCOMPARE(lines[1].points.front().y(), sixCurve.front().balance);

        LoanDocument document;
        document.State() = SolvedForPayment(10000, 12, 12);
        document.SetAnalysisEntries(plain);
        document.Compared().Pin(
            files::LoanFileOf(SolvedForPayment(10000, 6, 12), Quantity::Payment, withCosts));
        LoanComparisonWindow window(document);
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&window.Chart());
        auto* kind = window.findChild<QComboBox*>("chartKind");
        QVERIFY(kind != nullptr);
        QCOMPARE(kind->accessibleName(), QString("Chart"));
        kind->setCurrentIndex(1);
        QCOMPARE(chart->text(QAccessible::Name), QString("Cost if repaid"));
        // 12 payments of 888.49 and of 860.66 (python3), the latter after 300 up front.
        QCOMPARE(chart->text(QAccessible::Description),
                 QString("Cost if repaid of each loan: Main window from 10,000.00 in December "
                         "2026 to 10,661.85 in December 2027; Pinned 1 from 10,300.00 in "
                         "December 2026 to 10,627.97 in December 2027"));
        QCOMPARE(window.Chart().chart()->series().size(), 2);
        kind->setCurrentIndex(0);
        QCOMPARE(chart->text(QAccessible::Name), QString("Balance"));
        QVERIFY(chart->text(QAccessible::Description).startsWith("Balance of each loan: "));
    }

    void aLoanWithoutFiguresSaysWhy() {
        ComparedLoan none = Mortgage("no periods", 6, std::nullopt);
        none.loan.n = 0;
        const std::vector<ComparisonColumn> columns = {
            CompareLoan(none, 2027y / 1 / 1d),
            CompareLoan(Mortgage("six", 6, std::nullopt), 2027y / 1 / 1d),
        };
        const print::TitledTable table = ComparisonTable(columns, ComparisonText::Regional);
        QCOMPARE(Row(table, "Periods")->at(1), std::string("0"));
        QCOMPARE(Row(table, "Payment")->at(1), std::string());
        QCOMPARE(Row(table, "Total paid against the first")->at(2), std::string());
        const std::vector<std::string>& why = *Row(table, "Not compared, because");
        QVERIFY(!why.at(1).empty());
        QCOMPARE(why.at(2), std::string());
    }

    // A screen reader reads each figure of the window's table with its row heading: the heading
    // is the row's first cell and heads every figure of the row, as the loan's name heads its
    // column.
    void figuresAreReadWithTheirRowHeadings() {
        LoanDocument document;
        document.State() = SolvedForPayment(100000, 6, 360);
        document.Compared().Pin(Mortgage("", 5, std::nullopt).loan);
        LoanComparisonWindow window(document);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window.Table());
        QAccessibleTableInterface* table = accessible->tableInterface();
        QCOMPARE(table->columnCount(), 3);
        const int rate = 1;
        QStringList read;
        for (int col = 0; col < table->columnCount(); ++col) {
            read << table->cellAt(rate, col)->text(QAccessible::Name);
        }
        QCOMPARE(read, (QStringList{"Annual rate", "6.000 %", "5.000 %"}));
        QCOMPARE(table->rowDescription(rate), QString("Annual rate"));
        QCOMPARE(table->columnDescription(2), QString("Pinned 1"));
        QAccessibleTableCellInterface* six = table->cellAt(rate, 1)->tableCellInterface();
        QCOMPARE(six->rowHeaderCells(), QList{table->cellAt(rate, 0)});
        QCOMPARE(six->columnHeaderCells().value(0)->text(QAccessible::Name),
                 QString("Main window"));
        QCOMPARE(table->cellAt(rate, 0)->role(), QAccessible::RowHeader);
    }

    // A loan is kept once, and the main window's loan pinned shares its column, whose removal
    // takes the pin away; two lines alike are told apart in the legend.
    void aLoanIsShownOnce() {
        LoanDocument document;
        document.State() = SolvedForPayment(100000, 6, 360);
        ComparedLoans& kept = document.Compared();
        QCOMPARE(kept.Pin(document.File()), QString("Pinned 1"));
        QCOMPARE(kept.Pin(document.File()), QString("Pinned 1"));
        const files::LoanFile five = Mortgage("", 5, std::nullopt).loan;
        QCOMPARE(kept.Pin(five), QString("Pinned 2"));
        QVERIFY(kept.Add({"copy", five}));
        QCOMPARE(kept.Loans().size(), 3);

        LoanComparisonWindow window(document);
        const QTableWidget& table = window.Table();
        QStringList names;
        for (int col = 0; col < table.columnCount(); ++col) {
            names << table.horizontalHeaderItem(col)->text();
        }
        QCOMPARE(names, (QStringList{"Main window, Pinned 1", "Pinned 2", "copy"}));
        QStringList legend;
        for (const ChartLine& line : BalanceLines(window.Columns())) {
            legend << line.name;
        }
        QCOMPARE(legend, (QStringList{"Main window, Pinned 1", "Pinned 2",
                                      "copy (the same line as Pinned 2)"}));

        window.Table().setCurrentCell(0, 0);
        auto* remove = window.findChild<QPushButton*>("removeLoan");
        QVERIFY(remove->isEnabled());
        remove->click();
        QCOMPARE(kept.Loans().size(), 2);
        QCOMPARE(table.columnCount(), 3);
        QCOMPARE(table.horizontalHeaderItem(0)->text(), QString("Main window"));
    }

    // The chart says in words where each loan's balance starts and ends: payments from January
    // 2027, so the balances start a month before; 360 and 240 monthly payments end them in
    // December 2056 and December 2046. The keyboard reaches the chart after the buttons.
    void chartSaysWhatItShows() {
        AnalysisEntries from2027;
        from2027.firstPaymentDate = 2027y / 1 / 1d;
        LoanDocument document;
        document.State() = SolvedForPayment(100000, 6, 360);
        document.SetAnalysisEntries(from2027);
        document.Compared().Pin(
            files::LoanFileOf(SolvedForPayment(100000, 5, 240), Quantity::Payment, from2027));
        LoanComparisonWindow window(document);
        QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(&window.Chart());
        QCOMPARE(chart->role(), QAccessible::Chart);
        QCOMPARE(chart->text(QAccessible::Name), QString("Balance"));
        QCOMPARE(chart->text(QAccessible::Description),
                 QString("Balance of each loan: Main window from 100,000.00 in December 2026 to "
                         "0.00 in December 2056; Pinned 1 from 100,000.00 in December 2026 to "
                         "0.00 in December 2046"));

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* close = window.findChild<QWidget*>("close");
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window.Chart());
        QTest::keyClick(&window.Chart(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window.Table());

        // A loan that cannot be analysed has no line and is not named.
        document.Compared().Remove(0);
        ComparedLoan none = Mortgage("no periods", 6, from2027);
        none.loan.n = 0;
        document.Compared().Add(none);
        QCOMPARE(chart->text(QAccessible::Description),
                 QString("Balance of each loan: Main window from 100,000.00 in December 2026 to "
                         "0.00 in December 2056"));
    }

    // The main window's loan cannot be had while its Loan Analysis inputs cannot be read: its
    // column says so, with no terms that are not its own.
    void theMainWindowsLoanCannotBeHad() {
        LoanDocument document;
        document.Compared().Pin(Mortgage("", 6, std::nullopt).loan);
        document.SetUnreadableAnalysis("The extra payment is not a number: \"x\".");
        LoanComparisonWindow window(document);
        const QTableWidget& table = window.Table();
        QCOMPARE(table.columnCount(), 2);
        QCOMPARE(table.horizontalHeaderItem(0)->text(), QString("Main window"));
        QCOMPARE(table.horizontalHeaderItem(1)->text(), QString("Pinned 1"));
        QCOMPARE(table.item(0, 0)->text(), QString());
        QCOMPARE(table.item(0, 1)->text(), QString("100,000.00"));
        QCOMPARE(table.item(table.rowCount() - 1, 0)->text(),
                 QString("The extra payment is not a number: \"x\"."));
    }
};

QTEST_MAIN(ComparisonTableTest)
#include "comparison_table_test.moc"

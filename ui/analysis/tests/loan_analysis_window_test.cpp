#include "loan_analysis_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QThreadPool>
#include <QWheelEvent>
#include <QtCharts/QXYSeries>
#include <QtTest>
#include <cmath>
#include <map>
#include <memory>

#include "analysis_inputs_form.h"
#include "analysis_tables.h"
#include "analysis_window_support.h"
#include "entry_table.h"
#include "line_chart.h"
#include "loan_error.h"
#include "loan_fixture.h"
#include "long_table.h"
#include "solve.h"

using namespace tavrino;
using namespace tavrino::ui;
using namespace tavrino::ui::testing;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(tavrino::LoanState)

namespace {

// Ten million monthly periods whose balance stays in range; a payment of 833.53.
LoanState TenMillionPeriods() {
    LoanState loan = Loan(1e9, 0, 0.001, 10'000'000, 0);
    Calcpmt(loan);
    return loan;
}

// Long enough to analyse on a worker thread; the test waits for it.
constexpr int kLongWait = 60'000;

QStringList SeriesNames(LineChart& chart) {
    QStringList names;
    for (const QAbstractSeries* series : chart.chart()->series()) {
        names << series->name();
    }
    return names;
}

// The names of a table's cells in a row, in order: what a screen reader reads of the row.
QStringList RowRead(QAccessibleTableInterface& table, int row) {
    QStringList names;
    for (int col = 0; col < table.columnCount(); ++col) {
        names << table.cellAt(row, col)->text(QAccessible::Name);
    }
    return names;
}

// The name of the row header of a table's cell.
QString RowHeadingOf(QAccessibleTableInterface& table, int row, int col) {
    const QList<QAccessibleInterface*> headers =
        table.cellAt(row, col)->tableCellInterface()->rowHeaderCells();
    return headers.size() == 1 ? headers[0]->text(QAccessible::Name) : QString();
}

}  // namespace

class LoanAnalysisWindowTest : public QObject {
    Q_OBJECT

private slots:
    void OpensOnTheLoanWithoutExtras() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        QCOMPARE(window->windowTitle(), QString("Loan Analysis"));
        QCOMPARE(window->findChild<QLabel*>("loanText")->text(),
                 QString("100,000.00 at 6.000 % a year, 360 monthly payments of 599.55 in "
                         "arrears, future balance .00"));
        const PaidOff plain = PayOff({});
        QCOMPARE(Figure(*window, "payments"), QString("360"));
        QCOMPARE(Figure(*window, "totalInterest"), Money(plain.interestCents));
        QCOMPARE(Figure(*window, "payoffDate"), QString("1 Dec 2054"));
        QCOMPARE(Figure(*window, "periodsSaved"), QString("0"));
        QCOMPARE(Figure(*window, "timeSaved"), QString("none"));
        QCOMPARE(window->ScheduleModel().rowCount(), 360);
        QCOMPARE(window->Message(), QString());
    }

    // A row for each calendar year from 2025 to 2054, headed by the year written plain; the first
    // year's figures worked out as a bank does (PayOff's rule, in cents).
    void TheYearlySummaryHasARowForEachCalendarYear() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        const QAbstractItemModel& years = window->YearModel();
        QCOMPARE(years.rowCount(), 30);
        QStringList headings;
        for (int col = 0; col < years.columnCount(); ++col) {
            headings << years.headerData(col, Qt::Horizontal).toString();
        }
        QCOMPARE(headings,
                 QStringList({"Payments", "Paid", "Interest", "Principal", "Balance at year end"}));
        QCOMPARE(years.headerData(0, Qt::Vertical).toString(), QString("2025"));
        QCOMPARE(years.headerData(29, Qt::Vertical).toString(), QString("2054"));

        std::int64_t balance = 10'000'000;
        std::int64_t interest = 0;
        for (int month = 0; month < 12; ++month) {
            const std::int64_t due =
                std::llround(static_cast<double>(balance) * ((6.0 / 12) / 100));
            interest += due;
            balance -= 59955 - due;
        }
        QStringList first;
        for (int col = 0; col < years.columnCount(); ++col) {
            first << years.index(0, col).data().toString();
            QCOMPARE(years.index(0, col).data(Qt::TextAlignmentRole).toInt(),
                     int(Qt::AlignRight | Qt::AlignVCenter));
        }
        QCOMPARE(first, QStringList({"12", "7,194.60", Money(interest), Money(719460 - interest),
                                     Money(balance)}));
        QCOMPARE(years.index(29, 4).data().toString(), QString(".00"));
    }

    void ExtraPaymentsShortenTheLoan_data() {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("from");
        QTest::addColumn<qint64>("extraCents");
        QTest::addColumn<qint64>("fromPeriod");
        QTest::newRow("200 a month") << "200"
                                     << "1" << qint64{20000} << qint64{1};
        QTest::newRow("1,000.50 from the sixth year") << "1,000.50"
                                                      << "61" << qint64{100050} << qint64{61};
    }
    void ExtraPaymentsShortenTheLoan() {
        QFETCH(QString, extra);
        QFETCH(QString, from);
        QFETCH(qint64, extraCents);
        QFETCH(qint64, fromPeriod);
        LoanDocument document;
        const auto window = Open(document, Mortgage());

        Enter(window->Inputs().ExtraFrom(), from);
        Enter(window->Inputs().Extra(), extra);

        // A 30-year loan is analysed at once: the figures change before the Tab returns.
        const PaidOff plain = PayOff({});
        const PaidOff faster = PayOff({.extra = extraCents, .extraFrom = fromPeriod});
        QCOMPARE(Figure(*window, "payments"), QString::number(faster.payments));
        QCOMPARE(Figure(*window, "periodsSaved"), QString::number(360 - faster.payments));
        QCOMPARE(Figure(*window, "totalInterest"), Money(faster.interestCents));
        QCOMPARE(Figure(*window, "interestSaved"),
                 Money(plain.interestCents - faster.interestCents));
        QCOMPARE(window->ScheduleModel().rowCount(), faster.payments);
    }

    void OneOffPaymentsGoByPeriodOrDate_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<qint64>("period");
        QTest::newRow("period 13") << "13" << qint64{13};
        QTest::newRow("a date of 2026: the payment of 1 January") << "2026-01-01" << qint64{13};
        QTest::newRow("between payments: the next one") << "2026-01-02" << qint64{14};
    }
    void OneOffPaymentsGoByPeriodOrDate() {
        QFETCH(QString, when);
        QFETCH(qint64, period);
        LoanDocument document;
        const auto window = Open(document, Mortgage());

        AddEntry(*window, window->Inputs().OneOffs(), Qt::Key_D, {when, "20,000"});

        const PaidOff plain = PayOff({});
        const PaidOff faster = PayOff({.oneOffs = {{period, 2'000'000}}});
        QCOMPARE(Figure(*window, "periodsSaved"), QString::number(360 - faster.payments));
        QCOMPARE(Figure(*window, "interestSaved"),
                 Money(plain.interestCents - faster.interestCents));
        QCOMPARE(window->ScheduleModel().index(int(period) - 1, 2).data().toString(),
                 QString("20,000.00"));

        // Removing the row takes the payment back.
        window->Inputs().OneOffs().Table().setCurrentCell(0, 0);
        QTest::keyClick(window.get(), Qt::Key_V, Qt::AltModifier);
        QTRY_COMPARE(Figure(*window, "periodsSaved"), QString("0"));
    }

    void RateChangeRecomputesThePayment() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        AddEntry(*window, window->Inputs().RateChanges(), Qt::Key_T, {"61", "3"});

        const PaidOff changed = PayOff({.rateChangeFrom = 61, .newRate = 3});
        QCOMPARE(window->ScheduleModel().index(59, 1).data().toString(), QString("599.55"));
        QCOMPARE(window->ScheduleModel().index(60, 1).data().toString(),
                 Money(changed.paymentAfterRateChange));
        QCOMPARE(Figure(*window, "totalInterest"), Money(changed.interestCents));

        // A change beyond the loan's periods is refused in words.
        AddEntry(*window, window->Inputs().RateChanges(), Qt::Key_T, {"400", "5"});
        QCOMPARE(
            window->Message(),
            QString("The rate change at period 400 lies outside the loan's periods 1 to 360."));
    }

    void LoansThatCannotBeAnalysedSayWhy_data() {
        QTest::addColumn<LoanState>("loan");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("message");
        QTest::newRow("no periods") << Loan(100000, 599.55, 6, 0, 0) << ""
                                    << "The loan has no periods to pay: the number of periods "
                                       "must be 1 or more.";
        QTest::newRow("a payment below the interest")
            << Loan(100000, 400, 6, 360, 0) << ""
            << "The payment does not cover the interest: in period 1 it is 400.00 against "
               "500.00 of interest, so the balance never falls.";
        QTest::newRow("an extra payment that is no number")
            << Mortgage() << "12a"
            << "The extra payment is not a number: \"12a\".";
    }
    void LoansThatCannotBeAnalysedSayWhy() {
        QFETCH(LoanState, loan);
        QFETCH(QString, extra);
        QFETCH(QString, message);
        LoanDocument document;
        const auto window = Open(document, loan);
        if (!extra.isEmpty()) {
            Enter(window->Inputs().Extra(), extra);
        }
        QCOMPARE(window->Message(), message);
        QVERIFY(window->findChild<QLabel*>("message")->isVisible());
        QVERIFY(!window->ScheduleTable().isVisible());
        QCOMPARE(window->ScheduleModel().rowCount(), 0);
    }

    void RefreshTakesTheLoanAsItIsNow() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        // The main window's loan changes: the analysis keeps the loan it was opened on ...
        document.State().n = 0;
        QCOMPARE(Figure(*window, "payments"), QString("360"));
        // ... until the user refreshes it.
        QTest::keyClick(window.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(window->Message().contains("no periods"));
        document.State() = SolvedForPayment(100000, 6, 180);
        window->findChild<QAbstractButton*>("refresh")->click();
        QCOMPARE(window->Message(), QString());
        QCOMPARE(Figure(*window, "payments"), QString("180"));
        QVERIFY(window->findChild<QLabel*>("loanText")->text().contains("180 monthly payments"));
    }

    // The document keeps the inputs as they stand in the window, typed and not yet left included,
    // and keeps none once the window has closed; entries it loads are shown and analysed.
    void TheDocumentKeepsTheInputsWhileTheWindowIsOpen() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        QLineEdit& extra = window->Inputs().Extra();
        extra.setFocus();
        QTest::keyClicks(&extra, "12a");
        QVERIFY_THROWS_EXCEPTION(LoanError, document.File());
        QTest::keyClick(&extra, Qt::Key_Backspace);
        QCOMPARE(document.File().analysis->extraPayment, 12.0);
        QCOMPARE(document.File().analysis->firstPaymentDate, 2025y / 1 / 1d);

        // Loaded as a loan file loads them: with the loan as it is now.
        AnalysisEntries loaded = *document.File().analysis;
        loaded.extraPayment = 0;
        loaded.rateChanges = {{.fromPeriod = 61, .annualRate = 3}};
        document.State() = SolvedForPayment(100000, 6, 180);
        document.LoadAnalysis(loaded);
        QCOMPARE(extra.text(), QString());
        QCOMPARE(window->Inputs().RateChanges().Text(0, 1), QString("3"));
        QVERIFY(document.File().analysis == loaded);
        QCOMPARE(Figure(*window, "payments"), QString("180"));

        window->close();
        QVERIFY(!document.File().analysis);
    }

    // The Costs group: the figures in a tab of their own with what they leave out and the odd days'
    // convention, kept in the document with the inputs. By hand: the loan date 21 November 2024
    // is 10 days before the regular start of 1 December, 100000 · 6 % · 10 / 365 = 164.38 of odd
    // days' interest; prepaid 1000 (1 point) + 500 + 164.38; amount financed 98,335.62; the total
    // of payments is the balance and its interest paid off in cents, and the finance charge that
    // less the amount financed.
    void CostsShowTheirFigures() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        QTabWidget& tabs = *window->findChild<QTabWidget*>();
        const int costTab =
            tabs.indexOf(window->findChild<QWidget*>("costFigures")->parentWidget());
        QVERIFY(!tabs.isTabVisible(costTab));
        AnalysisInputsForm& inputs = window->Inputs();
        inputs.CostsGroup().setChecked(true);
        Enter(inputs.LoanDate(), "2024-11-21");
        Enter(inputs.Points(), "1");
        Enter(inputs.FeesAtSigning(), "500");
        QVERIFY(tabs.isTabVisible(costTab));
        const PaidOff plain = PayOff({});
        const QString figures = Figure(*window, "costFigures");
        for (const QString& expected :
             {QString("164.38"), QString("1,664.38"), QString("98,335.62"),
              Money(10'000'000 + plain.interestCents),
              Money(10'000'000 + plain.interestCents - 9'833'562)}) {
            QVERIFY2(figures.contains(">" + expected), qPrintable(expected + " in " + figures));
        }
        QVERIFY(figures.contains("(unit-period: month)"));
        QVERIFY(Figure(*window, "costNotes").contains("extra and one-off payments are left out"));
        QVERIFY(Figure(*window, "costNotes").contains("Odd days' interest"));
        const LoanCosts kept{.loanDate = std::chrono::sys_days{2024y / 11 / 21d},
                             .points = 1,
                             .feesAtSigning = 500,
                             .feesFinanced = 0};
        QCOMPARE(document.File().analysis->costs, std::optional(kept));

        // Costs that leave nothing financed say so; the analysis stands.
        Enter(inputs.FeesFinanced(), "100000");
        QVERIFY(Figure(*window, "costFigures").contains("nothing is left financed"));
        QCOMPARE(Figure(*window, "payments"), QString("360"));

        inputs.CostsGroup().setChecked(false);
        QVERIFY(!tabs.isTabVisible(costTab));
        QCOMPARE(document.File().analysis->costs, std::nullopt);
    }

    void EveryControlIsReachedByTabInOrder() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        AnalysisInputsForm& inputs = window->Inputs();
        const QList<QWidget*> expected = {&inputs.FirstDate(),
                                          &inputs.Extra(),
                                          &inputs.ExtraFrom(),
                                          &inputs.WholeCents(),
                                          &inputs.OneOffs().Table(),
                                          &inputs.OneOffs().AddButton(),
                                          &inputs.OneOffs().RemoveButton(),
                                          &inputs.RateChanges().Table(),
                                          &inputs.RateChanges().AddButton(),
                                          &inputs.RateChanges().RemoveButton(),
                                          &inputs.CostsGroup(),
                                          window->findChild<QTabBar*>(),
                                          &window->ScheduleTable().View(),
                                          window->findChild<QAbstractButton*>("export"),
                                          window->findChild<QAbstractButton*>("refresh"),
                                          window->findChild<QAbstractButton*>("close")};
        // Tab goes through the day, month and year of the date before it leaves it.
        inputs.FirstDate().setFocus();
        QList<QWidget*> reached = {QApplication::focusWidget()};
        for (int key = 0; key < 3 * expected.size(); ++key) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() != reached.back()) {
                reached << QApplication::focusWidget();
            }
        }
        QCOMPARE(reached.mid(0, expected.size()), expected);
        // Then round again.
        QCOMPARE(reached.value(expected.size()), &inputs.FirstDate());
    }

    void AccessKeysAreNotShared() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        // The push buttons and the check box; the tool buttons inside the views have no caption.
        QList<QAbstractButton*> buttons;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (qobject_cast<QPushButton*>(button) || qobject_cast<QCheckBox*>(button)) {
                buttons << button;
            }
        }
        QCOMPARE(buttons.size(), 8);
        QStringList captions;
        for (const QAbstractButton* button : buttons) {
            QVERIFY2(button->text().contains('&'), qPrintable(button->text()));
            captions << button->text();
        }
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (label->buddy() != nullptr) {
                captions << label->text();
            }
        }
        const QTabBar& tabs = *window->findChild<QTabBar*>();
        for (int k = 0; k < tabs.count(); ++k) {
            captions << tabs.tabText(k);
        }
        QMap<QChar, QString> keys;
        for (const QString& caption : captions) {
            const qsizetype amp = caption.indexOf('&');
            if (amp < 0) {
                continue;
            }
            const QChar key = caption[amp + 1].toLower();
            QVERIFY2(!keys.contains(key), qPrintable(caption + " and " + keys.value(key)));
            keys.insert(key, caption);
        }
    }

    // A screen reader reads a row of the schedule or of the years with its heading, the period or
    // the year, in column 0; every figure is headed by it. Scrolled to the end, the rows shown are
    // headed by their own periods.
    void TablesAreReadWithTheirRowHeadings() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        QTableView& schedule = window->ScheduleTable().View();
        QAccessibleTableInterface* rows =
            QAccessible::queryAccessibleInterface(&schedule)->tableInterface();
        QCOMPARE(RowRead(*rows, 0),
                 (QStringList{"1", "1 Jan 2025", "599.55", ".00", "500.00", "99.55", "99,900.45"}));
        QCOMPARE(rows->columnDescription(0), QString("Period"));
        QCOMPARE(rows->columnDescription(3), QString("Extra"));
        QCOMPARE(RowHeadingOf(*rows, 0, 5), QString("1"));

        schedule.setFocus();
        QTest::keyClick(&schedule, Qt::Key_End, Qt::ControlModifier);
        const int last = schedule.currentIndex().row();
        QVERIFY(last > 0);
        QCOMPARE(RowRead(*rows, last).value(0), QString("360"));
        QCOMPARE(RowRead(*rows, last).value(1), QString("1 Dec 2054"));
        QCOMPARE(RowHeadingOf(*rows, last, 6), QString("360"));
        QCOMPARE(rows->rowDescription(last), QString("360"));

        QTableView& years = *window->findChild<LongTable*>("years")->findChild<QTableView*>();
        QAccessibleTableInterface* yearRows =
            QAccessible::queryAccessibleInterface(&years)->tableInterface();
        QCOMPARE(yearRows->columnCount(), 6);
        QCOMPARE(RowRead(*yearRows, 0).mid(0, 2), (QStringList{"2025", "12"}));
        QCOMPARE(yearRows->columnDescription(0), QString("Year"));
        QCOMPARE(yearRows->columnDescription(1), QString("Payments"));
        QCOMPARE(RowHeadingOf(*yearRows, 0, 2), QString("2025"));
    }

    // Each chart is named by its title and says in words what it draws: the figures of the
    // mortgage paid in whole cents from January 2025, worked out on their own period by period.
    // The keyboard reaches the chart of the tab shown after the window's buttons.
    void ChartsSayWhatTheyShow() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        QAccessibleInterface* balance =
            QAccessible::queryAccessibleInterface(&window->BalanceChart());
        QAccessibleInterface* years = QAccessible::queryAccessibleInterface(&window->YearChart());
        QCOMPARE(balance->role(), QAccessible::Chart);
        QCOMPARE(balance->text(QAccessible::Name), QString("Balance"));
        QCOMPARE(balance->text(QAccessible::Description),
                 QString("Balance from 100,000.00 in December 2024 to 0.00 in December 2054"));
        QCOMPARE(years->text(QAccessible::Name), QString("Interest and principal per year"));
        QCOMPARE(years->text(QAccessible::Description),
                 QString("Interest and principal per year from 2025 to 2054: interest 5,966.60 in "
                         "2025 and 228.49 in 2054, principal 1,228.00 in 2025 and 6,966.56 in "
                         "2054; principal first exceeds interest in 2043"));

        // 200 more each month pays the loan off with the 197th payment, on 1 May 2041.
        Enter(window->Inputs().Extra(), "200");
        QCOMPARE(balance->text(QAccessible::Description),
                 QString("Balance from 100,000.00 in December 2024 to 0.00 in May 2041; with "
                         "extra payments paid off 13 years, 7 months sooner"));

        auto* tabs = window->findChild<QTabWidget*>();
        tabs->setCurrentWidget(&window->BalanceChart());
        tabs->tabBar()->setFocus();
        QTest::keyClick(tabs->tabBar(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window->findChild<QWidget*>("export"));
        auto* close = window->findChild<QWidget*>("close");
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window->BalanceChart());
        QVERIFY(balance->state().focused);
        QTest::keyClick(&window->BalanceChart(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window->Inputs().FirstDate());
        QTest::keyClick(&window->Inputs().FirstDate(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), &window->BalanceChart());

        tabs->setCurrentWidget(&window->YearChart());
        close->setFocus();
        QTest::keyClick(close, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &window->YearChart());
    }

    void ChartsDrawTheBalanceAndTheYearsInThePalette() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        QCOMPARE(SeriesNames(window->BalanceChart()), QStringList{"Balance"});
        QCOMPARE(SeriesNames(window->YearChart()), (QStringList{"Interest", "Principal"}));
        // 2025 to 2054: a point a year.
        const auto* interest =
            static_cast<QXYSeries*>(window->YearChart().chart()->series().front());
        QCOMPARE(interest->count(), 30);
        QCOMPARE(interest->at(0).x(), 2025.0);

        Enter(window->Inputs().Extra(), "200");
        QCOMPARE(SeriesNames(window->BalanceChart()),
                 (QStringList{"With extra payments", "Without extra payments"}));

        QPalette dark = window->palette();
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
        window->setPalette(dark);
        for (LineChart* chart : {&window->BalanceChart(), &window->YearChart()}) {
            QCOMPARE(chart->chart()->backgroundBrush().color(), QColor(0x1e, 0x1e, 0x1e));
            QCOMPARE(chart->chart()->titleBrush().color(), QColor(0xf0, 0xf0, 0xf0));
        }
    }

    void TenMillionRowsAreWorkedOutOnlyWhereShown() {
        LoanDocument document;
        const auto window = Open(document, TenMillionPeriods());
        QTRY_COMPARE_WITH_TIMEOUT(window->ScheduleModel().rowCount(), 10'000'000, kLongWait);
        QCOMPARE(Figure(*window, "payments"), QString("10,000,000"));
        QTableView& view = window->ScheduleTable().View();
        QTRY_VERIFY(view.isVisible());
        QCoreApplication::processEvents();
        const int shown = view.model()->rowCount();
        QVERIFY2(shown > 5 && shown < 100, qPrintable(QString::number(shown)));
        QVERIFY(window->ScheduleModel().RowsWorkedOut() <= shown);

        // Ctrl+End goes to the last period; only the rows then in view are worked out.
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(window->ScheduleTable().CurrentRow(), 9'999'999);
        QCOMPARE(view.model()->headerData(view.currentIndex().row(), Qt::Vertical).toString(),
                 QString("10,000,000"));
        QCOMPARE(view.currentIndex().siblingAtColumn(5).data().toString(), QString(".00"));
        QVERIFY(window->ScheduleModel().RowsWorkedOut() <= 3 * shown);

        // Up moves one row; Page Up a page; Ctrl+Home back to the first.
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(window->ScheduleTable().CurrentRow(), 9'999'998);
        QTest::keyClick(&view, Qt::Key_PageUp);
        QVERIFY(window->ScheduleTable().CurrentRow() < 9'999'998 - shown / 2);
        QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(window->ScheduleTable().CurrentRow(), 0);
        QCOMPARE(window->ScheduleTable().FirstShown(), 0);

        // A notch of the mouse wheel scrolls by the lines of a notch; the current row stays.
        const QPoint middle = view.viewport()->rect().center();
        QWheelEvent notch(middle, view.viewport()->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &notch);
        QCOMPARE(window->ScheduleTable().FirstShown(), QApplication::wheelScrollLines());
        QCOMPARE(window->ScheduleTable().CurrentRow(), 0);
    }

    void OnlyTheNewestAnalysisIsShown() {
        LoanDocument document;
        const auto window = Open(document, TenMillionPeriods());
        // The long analysis runs on a worker thread; the loan is refreshed to a short one before
        // it ends.
        document.State() = Mortgage();
        window->Refresh();
        QCOMPARE(window->ScheduleModel().rowCount(), 360);
        // Once the worker has stopped, nothing of it reaches the window.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(window->ScheduleModel().rowCount(), 360);
        QCOMPARE(Figure(*window, "payments"), QString("360"));
    }

    void ShowLoanAnalysisKeepsOneWindowForItsOwner() {
        QWidget owner;
        LoanDocument document;
        document.State() = Mortgage();
        LoanAnalysisWindow* first = ShowLoanAnalysis(&owner, document);
        QVERIFY(first->isVisible());
        QCOMPARE(first->parentWidget(), &owner);
        QCOMPARE(ShowLoanAnalysis(&owner, document), first);
        // Closing discards it: the next call opens a new one, even before the old one is gone.
        QPointer<LoanAnalysisWindow> closed = first;
        first->close();
        LoanAnalysisWindow* second = ShowLoanAnalysis(&owner, document);
        QVERIFY(second != first);
        QVERIFY(second->isVisible());
        QTRY_VERIFY(closed.isNull());
        QCOMPARE(ShowLoanAnalysis(&owner, document), second);
    }
};

QTEST_MAIN(LoanAnalysisWindowTest)
#include "loan_analysis_window_test.moc"

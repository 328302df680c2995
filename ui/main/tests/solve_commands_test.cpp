/*
 * Drives the loan window's Calculate commands, by mouse click or by Alt access key, and checks
 * what each solve leaves behind. On success, the solved figure is stored near a worked value, its
 * field shows the rounded text, only that field is bold, the schedule holds n + 1 rows and no
 * override cursor remains. Failure cases check the error box and what stays unchanged: state,
 * texts, bold marks, the schedule and the open schedule grid. Each test function and each data row
 * gets a new OpenWindow from init, which cleanup destroys, so no state passes between rows.
 */
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <optional>

#include "schedule_grid.h"
#include "ui_fonts.h"
#include "window_test_support.h"

using tavrino::ui::testing::BoxCloser;
using tavrino::ui::testing::OpenWindow;
using tavrino::ui::testing::Quantity;
using tavrino::ui::testing::SeenBox;
using tavrino::ui::testing::ShownScheduleWindow;

namespace {

// The loan typed into the fields before a command; an empty text leaves the field alone.
struct Loan {
    QString PV;
    QString pmt;
    QString i;
    QString n;
    QString FV;
    // The brace-built loans below fill members in this order: PV, pmt, i, n, FV, then upFront and
    // weekly.
    bool upFront = false;
    bool weekly = false;
};

// Options are clicked before any figure is typed. frequencyChangeAfterSolveKeepsTheSchedule shows
// that clicking optPeriods(0) rescales n from 360 to 1560, so a typed n counts in the chosen
// period.
void EnterLoan(const OpenWindow& ui, const Loan& loan) {
    if (loan.upFront) {
        ui.Click("optMonthEnd(0)");
    }
    if (loan.weekly) {
        ui.Click("optPeriods(0)");
    }
    const QList<std::pair<const char*, QString>> fields = {{"txtPV", loan.PV},
                                                           {"txtpmt", loan.pmt},
                                                           {"txti", loan.i},
                                                           {"txtn", loan.n},
                                                           {"txtFV", loan.FV}};
    for (const auto& [field, text] : fields) {
        if (!text.isEmpty()) {
            ui.Enter(field, text);
        }
    }
}

// All four parts are compared, so the numeric-entry box of rejectedTextRunsNoSolve cannot pass as
// a calculation error.
bool IsCalculationError(const SeenBox& box) {
    return box.text == "The result could not be calculated" && box.title == "Error" &&
           box.icon == QMessageBox::Critical && box.buttons == QMessageBox::Ok;
}

// Solved figures agree with the worked examples to about ten significant digits; the examples
// carry spreadsheet rounding in their last digits.
bool Near(double actual, double expected) {
    // The tolerance is relative with a floor of 1: for 599.55 it is about 6e-7, and for
    // kFutureBalance, which is below 1, it is 1e-9 absolute.
    return std::abs(actual - expected) <= 1e-9 * std::max(1.0, std::abs(expected));
}

// 100000 × 1.005^360 − 599.55 × (1.005^360 − 1) / 0.005 in 50-digit decimal arithmetic. The two
// terms are near 602,000 each, so a figure worked in doubles differs in its ninth digit.
constexpr double kFutureBalance = 0.52752383936577548;

// Calculate looks up the Alt letter of a button here, and only when the command is sent by access
// key.
const QMap<QString, Qt::Key> kAccessKeys = {{"cmdCalcPV", Qt::Key_P},
                                            {"cmdCalcpmt", Qt::Key_M},
                                            {"cmdCalcn", Qt::Key_N},
                                            {"cmdCalci", Qt::Key_I},
                                            {"cmdCalcFV", Qt::Key_F}};

}  // namespace

// Registers Loan so it can be a QTest data column and a QFETCH type.
Q_DECLARE_METATYPE(Loan)

class SolveCommandsTest : public QObject {
    Q_OBJECT

private:
    // Emplaced in init and reset in cleanup, so it is empty outside a test function.
    std::optional<OpenWindow> ui_;

    // Runs a Calculate command by a click on its button or by its access key, and waits until it
    // has run: an access key presses the button a moment later.
    void Calculate(const QString& button, bool byAccessKey) {
        if (!byAccessKey) {
            // A click reaches the button before mouseClick returns, so no wait follows.
            QTest::mouseClick(ui_->Find<QWidget>(qPrintable(button)), Qt::LeftButton);
            return;
        }
        // The spy exists before the key is sent, so the later clicked signal is counted;
        // QTRY_COMPARE then polls until exactly one click has arrived or its timeout ends.
        QSignalSpy clicked(ui_->Find<QPushButton>(qPrintable(button)), &QPushButton::clicked);
        // The key goes to whichever widget has focus, as a user's Alt+letter would.
        QTest::keyClick(QApplication::focusWidget(), kAccessKeys[button], Qt::AltModifier);
        QTRY_COMPARE(clicked.size(), 1);
    }

private slots:
    // Runs once before the first test function, not before each one.
    void initTestCase() { tavrino::ui::InstallFontSubstitutes(); }
    void init() { ui_.emplace(); }
    void cleanup() { ui_.reset(); }

    // Each row() call adds two rows, one by click and one by access key, so the ten calls below
    // yield twenty rows.
    void solves_data() {
        QTest::addColumn<Loan>("loan");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("byAccessKey");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");

        const auto row = [](const char* tag, const Loan& loan, const char* button,
                            const char* field, const char* shown, double stored) {
            for (const bool byKey : {false, true}) {
                QTest::addRow("%s, %s", tag, byKey ? "access key" : "click")
                    << loan << QString(button) << byKey << QString(field) << QString(shown)
                    << stored;
            }
        };
        // The standard case is 100000 at 6 % yearly over 360 monthly periods. The stored payment
        // keeps full precision, and the field shows two decimals.
        row("payment", {"100000", "", "6", "360", "0"}, "cmdCalcpmt", "txtpmt", "599.55",
            599.5505251527569);
        // Paying at the start of each period divides the payment by one period's growth: 599.5505…
        // / 1.005 = 596.5677.
        row("payment up front", {"100000", "", "6", "360", "0", true}, "cmdCalcpmt", "txtpmt",
            "596.57", 596.5676867191612);
        row("payment weekly", {"100000", "", "6", "360", "0", false, true}, "cmdCalcpmt", "txtpmt",
            "339.61", 339.6106721715168);
        // Without interest the payment is a plain share: 12000 / 12 = 1000.
        row("payment without interest", {"12000", "", "0", "12", "0"}, "cmdCalcpmt", "txtpmt",
            "1000", 1000);
        row("payment with balloon", {"100000", "", "6", "60", "80000"}, "cmdCalcpmt", "txtpmt",
            "786.66", 786.6560305885652);
        // Paying the rounded 599.55 leaves 0.000525 a period unpaid. That shortfall grows by
        // (1.005^360 − 1) / 0.005 ≈ 1004.5 to about 0.53.
        row("future balance", {"100000", "599.55", "6", "360", ""}, "cmdCalcFV", "txtFV", "0.53",
            kFutureBalance);
        // The exact count is about 251.18, from −ln(1 − 500/700) / ln 1.005, and the stored figure
        // is the whole number 251.
        row("periods", {"100000", "700", "6", "", "0"}, "cmdCalcn", "txtn", "251", 251);
        row("periods without interest", {"1200", "100", "0", "", "0"}, "cmdCalcn", "txtn", "12",
            12);
        // Solving the rate from the rounded payment gives just under 6, which the field shows as
        // "6".
        row("rate", {"100000", "599.55", "", "360", "0"}, "cmdCalci", "txti", "6",
            5.999991831743048);
        row("present balance", {"", "599.55", "6", "360", "0"}, "cmdCalcPV", "txtPV", "99999.91",
            99999.91240892385);
    }

    void solves() {
        QFETCH(Loan, loan);
        QFETCH(QString, button);
        QFETCH(bool, byAccessKey);
        QFETCH(QString, field);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        EnterLoan(*ui_, loan);
        BoxCloser boxes;
        Calculate(button, byAccessKey);
        QVERIFY(boxes.Seen().isEmpty());
        // On a mismatch, the message prints the stored figure to 17 digits.
        QVERIFY2(Near(Quantity(ui_->state, field), stored),
                 qPrintable(QString::number(Quantity(ui_->state, field), 'g', 17)));
        QCOMPARE(ui_->Field(qPrintable(field))->text(), shown);
        QCOMPARE(ui_->BoldFields(), QStringList{field});
        // A 360-period loan gives 361 rows. The weekly row also has n = 360, because the option
        // was clicked before n was typed.
        QCOMPARE(ui_->state.Schedule.RowCount(), ui_->state.n + 1);
        // A cursor left set would mean the busy state was not undone after the solve.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void boldMarksTheLastSolveOnly() {
        EnterLoan(*ui_, {"100000", "", "6", "360", "0"});
        Calculate("cmdCalcpmt", false);
        QCOMPARE(ui_->BoldFields(), QStringList{"txtpmt"});
        Calculate("cmdCalcFV", false);
        QCOMPARE(ui_->BoldFields(), QStringList{"txtFV"});
        // Solving FV leaves the earlier payment text as it was.
        QCOMPARE(ui_->Field("txtpmt")->text(), QString("599.55"));

        // Entering the solved field and leaving it stores the figure it shows.
        QTest::mouseClick(ui_->Field("txtpmt"), Qt::LeftButton);
        QTest::keyClick(ui_->Field("txtpmt"), Qt::Key_Tab);
        QCOMPARE(ui_->state.pmt, 599.55);
        QCOMPARE(ui_->BoldFields(), QStringList{"txtFV"});

        // With n = 0 the payment cannot be solved, and the failure clears the bold mark left by
        // the last success.
        ui_->Enter("txtn", "0");
        BoxCloser boxes;
        Calculate("cmdCalcpmt", false);
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(ui_->BoldFields().isEmpty());
    }

    void failedSolveChangesNothing() {
        EnterLoan(*ui_, {"100000", "700", "6", "", "0"});
        Calculate("cmdCalcn", false);
        QCOMPARE(ui_->state.n, 251);
        const tavrino::AmortizationSchedule before = ui_->state.Schedule;

        // The payment only covers the interest: the loan is never repaid.
        ui_->Enter("txtpmt", "500");
        BoxCloser boxes;
        Calculate("cmdCalcn", true);
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(IsCalculationError(boxes.Seen().front()));
        QCOMPARE(ui_->state.n, 251);
        QCOMPARE(ui_->Field("txtn")->text(), QString("251"));
        QCOMPARE(ui_->Field("txtpmt")->text(), QString("500"));
        QVERIFY(ui_->BoldFields().isEmpty());
        // The schedule from the solve for 251 periods keeps its 252 rows, and its row 252 matches
        // the copy taken before the failed solve.
        QCOMPARE(ui_->state.Schedule.RowCount(), 252);
        QCOMPARE(ui_->state.Schedule.Row(252), before.Row(252));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void noPeriodsGiveNoPayment() {
        // No box may be open before the command, and after the failure the payment stays 0 and
        // shows "0.00".
        EnterLoan(*ui_, {"100000", "", "6", "0", "0"});
        BoxCloser boxes;
        Calculate("cmdCalcpmt", false);
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(IsCalculationError(boxes.Seen().front()));
        QCOMPARE(ui_->state.pmt, 0.0);
        QCOMPARE(ui_->Field("txtpmt")->text(), QString("0.00"));
        QVERIFY(ui_->BoldFields().isEmpty());
    }

    // A negative count still yields a present balance, which is shown and bolded, but the error
    // box appears and the schedule built by the first solve is emptied.
    void negativePeriodsSolveButBuildNoSchedule() {
        EnterLoan(*ui_, {"100000", "700", "6", "", "0"});
        Calculate("cmdCalcn", false);
        QVERIFY(!ui_->state.Schedule.Empty());

        ui_->Enter("txtpmt", "599.55");
        ui_->Enter("txtn", "-12");
        BoxCloser boxes;
        Calculate("cmdCalcPV", false);
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(IsCalculationError(boxes.Seen().front()));
        // 599.55 × (1 − 1.005^12) / 0.005, worked out by hand.
        QVERIFY(Near(ui_->state.PV, -7395.786420671979));
        QCOMPARE(ui_->Field("txtPV")->text(), QString("-7395.79"));
        QCOMPARE(ui_->BoldFields(), QStringList{"txtPV"});
        QVERIFY(ui_->state.Schedule.Empty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The row names are the only description of these two counts.
    void hugePeriodsEndInTheMessage_data() {
        QTest::addColumn<QString>("periods");
        QTest::newRow("more than the schedule holds") << "2147483647";
        QTest::newRow("more than the grid holds") << "100000000";
    }

    void hugePeriodsEndInTheMessage() {
        QFETCH(QString, periods);
        EnterLoan(*ui_, {"100000", "", "6", periods, "0"});
        BoxCloser boxes;
        Calculate("cmdCalcpmt", false);
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY(IsCalculationError(boxes.Seen().front()));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The payment is solved and shown; the schedule is refused before any row is made.
        QCOMPARE(ui_->Field("txtpmt")->text(), QString("500"));
        QCOMPARE(ui_->BoldFields(), QStringList{"txtpmt"});
        QVERIFY(ui_->state.Schedule.Empty());

        // The program goes on working.
        QVERIFY(ui_->Reactivate());
        ui_->Enter("txtn", "360");
        Calculate("cmdCalcpmt", false);
        QCOMPARE(ui_->Field("txtpmt")->text(), QString("599.55"));
    }

    void typedPaymentIsStoredBeforeTheSolve_data() {
        QTest::addColumn<bool>("byAccessKey");
        QTest::newRow("click") << false;
        QTest::newRow("access key") << true;
    }

    void typedPaymentIsStoredBeforeTheSolve() {
        QFETCH(bool, byAccessKey);
        EnterLoan(*ui_, {"100000", "", "6", "360", ""});
        // The text is typed without leaving the field; the test expects the command to store it
        // before solving FV by either route.
        ui_->TypeInto("txtpmt", "599.55");
        Calculate("cmdCalcFV", byAccessKey);
        QCOMPARE(ui_->state.pmt, 599.55);
        QVERIFY(Near(ui_->state.FV, kFutureBalance));
        QCOMPARE(ui_->Field("txtFV")->text(), QString("0.53"));
    }

    void rejectedTextRunsNoSolve() {
        EnterLoan(*ui_, {"100000", "", "6", "360", "0"});
        ui_->TypeInto("txtpmt", "12a");
        BoxCloser boxes;
        QTest::mouseClick(ui_->Find<QWidget>("cmdCalcpmt"), Qt::LeftButton);
        // A short wait lets anything the click queued run, so a late solve would still show in the
        // checks below.
        QTest::qWait(50);
        QCOMPARE(boxes.Seen().size(), 1);
        QCOMPARE(boxes.Seen().front().text, QString("The value entered must be numeric"));
        QCOMPARE(ui_->state.pmt, 0.0);
        // The rejected "12a" is replaced by the stored 0 in two-decimal form.
        QCOMPARE(ui_->Field("txtpmt")->text(), QString("0.00"));
        QVERIFY(ui_->BoldFields().isEmpty());
        QVERIFY(ui_->state.Schedule.Empty());
    }

    // The command is given while another window is active; the typed 700 must still be stored
    // first, giving 251 periods as in the solves data.
    void clickOnInactiveWindowValidatesFirst() {
        EnterLoan(*ui_, {"100000", "", "6", "", "0"});
        ui_->TypeInto("txtpmt", "700");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        Calculate("cmdCalcn", false);
        QCOMPARE(ui_->state.pmt, 700.0);
        QCOMPARE(ui_->Field("txtn")->text(), QString("251"));
    }

    // The open schedule window follows every solve: a filled grid after a success, the grid as it
    // was after a failed solve, the laid-out grid when the schedule or the grid cannot be made.
    void gridFollowsEachSolve() {
        // cmdAmort opens the schedule window, whose grid is named flxAmort.
        QTest::mouseClick(ui_->Find<QWidget>("cmdAmort"), Qt::LeftButton);
        QTRY_VERIFY(ShownScheduleWindow() != nullptr);
        const auto* grid = ShownScheduleWindow()->findChild<tavrino::ui::ScheduleGrid*>("flxAmort");
        QVERIFY(grid != nullptr);
        // A laid-out grid has a heading row, with "Balance" in column 4, and one blank row.
        const auto expectLaidOut = [grid] {
            QCOMPARE(grid->Rows(), 2);
            QCOMPARE(grid->Text(0, 4), QString("Balance"));
            QCOMPARE(grid->Text(1, 0), QString());
        };

        QVERIFY(ui_->Reactivate());
        EnterLoan(*ui_, {"100000", "", "6", "360", "0"});
        Calculate("cmdCalcpmt", false);
        // The grid has 362 rows: the heading, 360 periods and "Total". The first balance is 100000
        // + 500 interest − 599.55 = 99,900.45.
        QCOMPARE(grid->Rows(), 362);
        QCOMPARE(grid->Text(1, 4), QString("99,900.45"));
        QCOMPARE(grid->Text(361, 0), QString("Total"));

        BoxCloser boxes;
        ui_->Enter("txtpmt", "500");
        Calculate("cmdCalcn", false);  // only the interest is paid: no number of periods
        QCOMPARE(boxes.Seen().size(), 1);
        QCOMPARE(grid->Rows(), 362);
        QCOMPARE(grid->Text(1, 4), QString("99,900.45"));

        // "-12" fails the schedule and "100000000" fails the grid. Box counts are cumulative from
        // the BoxCloser made above, so they reach 2 and then 3.
        for (const char* periods : {"-12", "100000000"}) {
            QVERIFY(ui_->Reactivate());
            ui_->Enter("txtn", periods);
            Calculate("cmdCalcPV", false);
            QTRY_COMPARE(boxes.Seen().size(), periods == QString("-12") ? 2 : 3);
            expectLaidOut();
        }
    }

    // Changing the frequency after a solve turns 360 months into 1560 weeks (360 × 52 / 12). The
    // schedule, the payment and the bold mark stay as the solve left them.
    void frequencyChangeAfterSolveKeepsTheSchedule() {
        EnterLoan(*ui_, {"100000", "", "6", "360", "0"});
        Calculate("cmdCalcpmt", false);
        const double payment = ui_->state.pmt;
        ui_->Click("optPeriods(0)");
        QCOMPARE(ui_->state.n, 1560);
        QCOMPARE(ui_->state.Schedule.RowCount(), 361);
        QCOMPARE(ui_->state.pmt, payment);
        QCOMPARE(ui_->BoldFields(), QStringList{"txtpmt"});
    }
};

// Builds the QApplication and runs every private slot; the moc include is needed because the
// QObject class is defined in this .cpp file.
QTEST_MAIN(SolveCommandsTest)
#include "solve_commands_test.moc"

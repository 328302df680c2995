// The Loan Analysis window as a user reaches it: "Loan Analysis..." in the context menus of the
// main window and of the schedule grid, and Ctrl+L in both windows.
#include <QLabel>
#include <QtTest>

#include "analysis_inputs_form.h"
#include "loan_analysis_window.h"
#include "menu_user.h"
#include "schedule_grid.h"
#include "window_test_support.h"

using namespace tavrino::ui;
using namespace tavrino::ui::testing;

namespace {

// The one Loan Analysis window the main window has, shown; null while there is none.
LoanAnalysisWindow* ShownAnalysis(QWidget& mainWindow) {
    for (auto* window : mainWindow.findChildren<LoanAnalysisWindow*>()) {
        if (window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

QString Figure(const LoanAnalysisWindow& window, const char* name) {
    return window.findChild<QLabel*>(name)->text();
}

}  // namespace

class AnalysisMenusTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<OpenWindow> ui_;

    QWidget* OpenScheduleWindow() {
        ui_->Click("cmdAmort");
        QWidget* schedule = ShownScheduleWindow();
        return schedule != nullptr && QTest::qWaitForWindowActive(schedule) ? schedule : nullptr;
    }

private slots:
    void init() {
        ui_ = std::make_unique<OpenWindow>();
        ui_->Enter("txtPV", "100000");
        ui_->Enter("txtn", "360");
        ui_->Enter("txti", "6");
        ui_->Click("cmdCalcpmt");
    }

    void cleanup() { ui_.reset(); }

    void opensFromEachWay_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("main window menu") << "main menu";
        QTest::newRow("Ctrl+L in the main window") << "main key";
        QTest::newRow("schedule grid menu") << "grid menu";
        QTest::newRow("Ctrl+L in the schedule window") << "grid key";
    }

    // Each way opens the main window's one analysis window on the solved loan; an extra payment
    // typed in changes its summary.
    void opensFromEachWay() {
        QFETCH(QString, way);
        QWidget& mainWindow = *ui_->window;
        if (way == "main menu") {
            User user;
            user.Chooses("Loan Analysis...");
            RightClick(mainWindow,
                       ui_->Find<QWidget>("Shape2")->geometry().bottomRight() - QPoint(10, 10));
            QVERIFY(user.Done());
        } else if (way == "main key") {
            QTest::keyClick(ui_->Field("txtPV"), Qt::Key_L, Qt::ControlModifier);
        } else {
            QWidget* schedule = OpenScheduleWindow();
            QVERIFY(schedule);
            auto* grid = schedule->findChild<ScheduleGrid*>("flxAmort");
            if (way == "grid menu") {
                User user;
                user.Chooses("Loan Analysis...");
                RightClick(*grid->viewport(), {20, 20});
                QVERIFY(user.Done());
            } else {
                QTest::keyClick(grid, Qt::Key_L, Qt::ControlModifier);
            }
        }
        LoanAnalysisWindow* analysis = nullptr;
        QTRY_VERIFY((analysis = ShownAnalysis(mainWindow)) != nullptr);
        QCOMPARE(mainWindow.findChildren<LoanAnalysisWindow*>().size(), 1);
        QTRY_COMPARE(Figure(*analysis, "payments"), QString("360"));

        // 799.55 a month at 0.5 % pays 100,000 off in -ln(1 - 500 / 799.55) / ln(1.005) = 196.85
        // months, so 197 payments: 163 fewer than 360.
        QLineEdit& extra = analysis->Inputs().Extra();
        extra.selectAll();
        QTest::keyClicks(&extra, "200");
        QTest::keyClick(&extra, Qt::Key_Return);
        QTRY_COMPARE(Figure(*analysis, "payments"), QString("197"));
        QCOMPARE(Figure(*analysis, "periodsSaved"), QString("163"));
    }
};

QTEST_MAIN(AnalysisMenusTest)
#include "analysis_menus_test.moc"

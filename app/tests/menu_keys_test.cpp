// The windows' menus as a user without a mouse reaches them: Shift+F10 and the Menu key wherever
// the focus is, the menus' names and access keys, and the shortcuts of their commands from a
// field, all on shown windows of the offscreen platform, the keys delivered as the platform
// delivers them.
#include <QContextMenuEvent>
#include <QtTest>

#include "loan_comparison_window.h"
#include "menu_user.h"
#include "window_test_support.h"

using namespace tavrino::ui;
using namespace tavrino::ui::testing;

namespace {

const QStringList kMainMenu = {
    "Save &Results as PDF...",
    "Save Sc&hedule as CSV...",
    "&Save Loan...\tCtrl+S",
    "&Open Loan...\tCtrl+O",
    "-",
    "&Loan Analysis...\tCtrl+L",
    "&Pin for Comparison\tCtrl+Shift+P",
    "&Compare Loans...\tCtrl+Shift+C",
    "-",
    "&About Tavrino",
};

const QStringList kScheduleMenu = {
    "&Copy\tCtrl+C",           "Copy with &Headings", "-",
    "&Save as CSV...\tCtrl+S", "Save as &PDF...",     "&Loan Analysis...\tCtrl+L",
};

// A key as the platform delivers it to the active window: to the shortcuts first, then to the
// control with the focus.
void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// How the menu is asked for: Shift+F10, the Menu key, or the request for the focused control's
// menu that the X11 platform makes of the Menu key, which the window passes to that control.
void AskForMenu(QWidget& window, const QString& way) {
    if (way == "Shift+F10") {
        Press(window, Qt::Key_F10, Qt::ShiftModifier);
    } else if (way == "Menu") {
        Press(window, Qt::Key_Menu);
    } else {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, {});
        QApplication::sendEvent(window.windowHandle(), &request);
    }
}

}  // namespace

class MenuKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<OpenWindow> ui_;

    void Solve() const {
        ui_->Enter("txtPV", "100000");
        ui_->Enter("txtn", "360");
        ui_->Enter("txti", "6");
        ui_->Click("cmdCalcpmt");
    }

private slots:
    void init() { ui_ = std::make_unique<OpenWindow>(); }
    void cleanup() { ui_.reset(); }

    void windowMenuOpensWhereverTheFocusIs_data() {
        QTest::addColumn<bool>("schedule");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("way");
        QTest::newRow("main: Shift+F10 in a field") << false << "txtpmt"
                                                    << "Shift+F10";
        QTest::newRow("main: Menu key in a field") << false << "txtPV"
                                                   << "Menu";
        QTest::newRow("main: X11's Menu key in a field") << false << "txtn"
                                                         << "X11";
        QTest::newRow("main: Shift+F10 on a button") << false << "cmdCalcpmt"
                                                     << "Shift+F10";
        QTest::newRow("main: Menu key on an option") << false << "optMonthEnd(1)"
                                                     << "Menu";
        QTest::newRow("schedule: Shift+F10 on a button") << true << "cmdPrintTable"
                                                         << "Shift+F10";
        QTest::newRow("schedule: Menu key in the grid") << true << "flxAmort"
                                                        << "Menu";
        QTest::newRow("schedule: X11's Menu key in the grid") << true << "flxAmort"
                                                              << "X11";
    }

    // The window's one menu opens, named after the window, with every command and its access key;
    // it types nothing into a field, and Escape leaves the focus where it was.
    void windowMenuOpensWhereverTheFocusIs() {
        QFETCH(bool, schedule);
        QFETCH(QString, control);
        QFETCH(QString, way);
        QWidget* window = ui_->window.get();
        if (schedule) {
            Solve();
            ui_->Click("cmdAmort");
            window = ShownScheduleWindow();
            QVERIFY(window != nullptr && QTest::qWaitForWindowActive(window));
        }
        auto* focus = window->findChild<QWidget*>(control);
        focus->setFocus(Qt::TabFocusReason);
        const auto* field = qobject_cast<QLineEdit*>(focus);
        const QString text = field != nullptr ? field->text() : QString();

        User user;
        user.PressesInMenu(Qt::Key_Escape);
        AskForMenu(*window, way);
        QVERIFY(user.Done());
        QCOMPARE(user.Menus().size(), 1);
        const User::SeenMenu& menu = user.Menus().front();
        QCOMPARE(menu.object, QString("windowMenu"));
        QCOMPARE(menu.name,
                 schedule ? QString("Amortization Table commands") : QString("Tavrino commands"));
        QCOMPARE(menu.items, schedule ? kScheduleMenu : kMainMenu);
        QCOMPARE(QApplication::focusWidget(), focus);
        if (field != nullptr) {
            QCOMPARE(field->text(), text);
        }
    }

    // A right click on a field opens its own edit menu, not the window's.
    void fieldKeepsItsEditMenuOnRightClick() {
        User user;
        user.PressesInMenu(Qt::Key_Escape);
        RightClick(*ui_->window, ui_->Field("txti")->geometry().center());
        QTRY_VERIFY(user.Done());
        QCOMPARE(user.Menus().size(), 1);
        QVERIFY(user.Menus().front().object != "windowMenu");
        QVERIFY(user.Menus().front().items.contains("&Paste\tCtrl+V"));
    }

    // The menu's access key runs its command: Shift+F10 and then A in a field shows About Tavrino.
    void accessKeyRunsTheCommand() {
        ui_->Field("txtpmt")->setFocus(Qt::TabFocusReason);
        User user;
        user.PressesInMenu(Qt::Key_A);
        user.Answers(QMessageBox::Ok);
        Press(*ui_->window, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes().size(), 1);
        QVERIFY2(user.Boxes().front().startsWith("Tavrino "), qPrintable(user.Boxes().front()));
    }

    // The shortcuts reach their commands while a field has the focus, and leave its text alone:
    // Ctrl+Shift+P pins the loan, Ctrl+Shift+C compares the loans pinned.
    void shortcutsWorkFromAField() {
        Solve();
        QLineEdit* field = ui_->Field("txtFV");
        field->setFocus(Qt::TabFocusReason);
        const QString text = field->text();
        Press(*ui_->window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ui_->document.Compared().Loans().size(), 1);
        Press(*ui_->window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        auto* comparison = ui_->window->findChild<LoanComparisonWindow*>();
        QVERIFY(comparison != nullptr && comparison->isVisible());
        QCOMPARE(field->text(), text);
    }
};

QTEST_MAIN(MenuKeysTest)
#include "menu_keys_test.moc"

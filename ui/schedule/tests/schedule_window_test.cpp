/*
 * Tests frmAmort, the window holding the flxAmort grid, and ScheduleWindowHost, which creates,
 * shows, hides and discards it. The checks cover the designed geometry in twips, window flags,
 * fonts, button captions and tooltips, tab order, access keys, accessible names and the overlay
 * scroll bar. The host creates a hidden window on first use of Window() and returns it from
 * Existing(), or null when there is none. Cancel hides the window and calls the host's focus
 * callback; the close box destroys it, so the next use starts with a grid as designed.
 * SolveForPayment repeats the steps of a payment solve against the host's grid.
 */
#include <QAccessible>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "app_icon.h"
#include "frm_amort.h"
#include "grid_procedures.h"
#include "modal_box.h"
#include "schedule_grid.h"
#include "schedule_procedures.h"
#include "schedule_window_host.h"
#include "solve.h"
#include "twips.h"
#include "ui_fonts.h"

using namespace tavrino;
using namespace tavrino::ui;

namespace {

// What a payment solve does to the state and the grid.
void SolveForPayment(LoanState& state, ScheduleWindowHost& host, std::int32_t n) {
    // The order matters. Calcpmt sets the payment from PV, i and n; InitGrid lays the grid out;
    // EraseSchedule and BuildSchedule remake the rows, and FillGrid copies them. host.Window()
    // creates the window if none exists yet.
    state.PV = 100000;
    state.i = 6;
    state.n = n;
    Calcpmt(state);
    InitGrid(host.Window().Grid());
    EraseSchedule(state);
    BuildSchedule(state);
    FillGrid(host.Window().Grid(), state);
}

ScheduleGrid& GridOf(QWidget* window) {
    // The grid is found by object name. Q_ASSERT checks only in debug builds, so in release builds
    // a missing grid would be dereferenced as null.
    auto* grid = window->findChild<ScheduleGrid*>("flxAmort");
    Q_ASSERT(grid);
    return *grid;
}

// Returns null when the window has no such button; the tests QVERIFY the result where a null would
// matter.
QPushButton* Button(QWidget& window, const char* name) {
    return window.findChild<QPushButton*>(name);
}

bool IsCentred(const QWidget& window) {
    // QRectF centres avoid QRect::center's integer truncation. Half a pixel of difference on
    // either axis still counts as centred on the screen's available area.
    const QPointF off =
        QRectF(window.geometry()).center() - QRectF(window.screen()->availableGeometry()).center();
    return std::abs(off.x()) <= 0.5 && std::abs(off.y()) <= 0.5;
}

}  // namespace

class ScheduleWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void windowAsDesigned() {
        LoanState state;
        frmAmort window(state);
        QCOMPARE(window.objectName(), QString("frmAmort"));
        QCOMPARE(window.windowTitle(), QString("Amortization Table"));
        QCOMPARE(window.windowIcon().pixmap(32).toImage(), AppIconPixmap(32).toImage());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.size(), TwipsSize(7065, 4785));
        QVERIFY(IsCentred(window));
        QVERIFY(!window.isVisible());

        ScheduleGrid& grid = window.Grid();
        QCOMPARE(grid.objectName(), QString("flxAmort"));
        // The grid's place, font family and 8.25-point size as designed.
        QCOMPARE(grid.geometry(), TwipsRect(120, 120, 6855, 3975));
        QCOMPARE(grid.font().family(), QString("MS Sans Serif"));
        QCOMPARE(grid.font().pointSizeF(), 8.25);

        struct Expected {
            const char* name;
            QRect geometry;
            const char* caption;
            const char* tooltip;
        };
        for (const Expected& expected : {Expected{"cmdPrintTable", TwipsRect(3720, 4200, 1575, 495),
                                                  "&Print Table", "Print the amortization table"},
                                         Expected{"cmdCancel", TwipsRect(5400, 4200, 1575, 495),
                                                  "&Cancel", "Close this window"}}) {
            QPushButton* button = Button(window, expected.name);
            QVERIFY(button);
            QCOMPARE(button->geometry(), expected.geometry);
            QCOMPARE(button->text(), QString(expected.caption));
            QCOMPARE(button->toolTip(), QString(expected.tooltip));
            // Neither button is default or auto-default, so Enter in the window presses neither of
            // them, as the keys test checks.
            QCOMPARE(button->font().pointSizeF(), 9.75);
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }

        // Resizing moves and resizes nothing.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Doubling the window's size must leave the grid and the Cancel button where they were.
        window.resize(window.size() * 2);
        QApplication::processEvents();
        QCOMPARE(grid.geometry(), TwipsRect(120, 120, 6855, 3975));
        QCOMPARE(Button(window, "cmdCancel")->geometry(), TwipsRect(5400, 4200, 1575, 495));
    }

    // Tab goes from the grid to the buttons and round again; Enter and Esc press no button.
    void keys() {
        LoanState state;
        frmAmort window(state);
        // The spies count clicks on Print Table and the window's own cancelled signal.
        QSignalSpy printed(Button(window, "cmdPrintTable"), &QPushButton::clicked);
        QSignalSpy cancelled(&window, &frmAmort::cancelled);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The tab cycle starts from the grid.
        window.Grid().setFocus();

        const QList<QWidget*> order = {Button(window, "cmdPrintTable"), Button(window, "cmdCancel"),
                                       &window.Grid()};
        for (QWidget* next : order) {
            // Each Tab is sent to whatever has the focus, which must then move to the next widget
            // in order: Print Table, Cancel, then back to the grid.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(&window.Grid(), key);
        }
        // Waiting 200 ms gives any queued click or cancel time to arrive before the counts are
        // checked.
        QTest::qWait(200);
        QVERIFY(window.isVisible());
        QCOMPARE(printed.count(), 0);
        QCOMPARE(cancelled.count(), 0);
    }

    // Screen readers speak the buttons by their captions and the grid by the window's name; the
    // arrow keys move through the grid's cells.
    void accessibleByKeyboardAndName() {
        LoanState state;
        ScheduleWindowHost host(state, [] {});
        SolveForPayment(state, host, 12);
        host.Show();
        auto* window = host.Existing();
        QVERIFY(QTest::qWaitForWindowActive(window));
        const QList<std::pair<QWidget*, QString>> names = {
            {Button(*window, "cmdPrintTable"), "Print Table"},
            {Button(*window, "cmdCancel"), "Cancel"},
            {&window->Grid(), "Amortization Table"},
        };
        for (const auto& [widget, name] : names) {
            // Each widget's accessible name: the buttons without their ampersands, the grid under
            // the window's title.
            QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), name);
        }

        // After Show the grid has the focus. Down and Right move the current cell by one row and
        // one column.
        QCOMPARE(QApplication::focusWidget(), &window->Grid());
        const QModelIndex first = window->Grid().currentIndex();
        QTest::keyClick(&window->Grid(), Qt::Key_Down);
        QTest::keyClick(&window->Grid(), Qt::Key_Right);
        QCOMPARE(window->Grid().currentIndex().row(), first.row() + 1);
        QCOMPARE(window->Grid().currentIndex().column(), first.column() + 1);
    }

    void accessKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("print");
        QTest::newRow("Alt+P prints") << int(Qt::Key_P) << true;
        QTest::newRow("Alt+C cancels") << int(Qt::Key_C) << false;
    }

    void accessKeys() {
        QFETCH(int, key);
        QFETCH(bool, print);
        LoanState state;
        frmAmort window(state);
        QSignalSpy printed(Button(window, "cmdPrintTable"), &QPushButton::clicked);
        QSignalSpy cancelled(&window, &frmAmort::cancelled);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // No printer can be reached from a test: printing ends in the print error box.
        const SeenBox box = RunClosingBox([&] {
            QTest::keyClick(&window, static_cast<Qt::Key>(key), Qt::AltModifier);
            QTRY_COMPARE(printed.count() + cancelled.count(), 1);
        });
        QCOMPARE(printed.count(), print ? 1 : 0);
        QCOMPARE(box.shown, print);
        QCOMPARE(window.isVisible(), print);
    }

    // At the designed size every visible cell shows its whole text: the scroll bar lies over the
    // cells only while the grid scrolls or the pointer is near its right edge.
    void balanceColumnShowsItsWholeText() {
        LoanState state;
        // With PV at 99,999,999.99 and n at 400, the first Balance cell reads "99,999,999.99", the
        // text whose width is measured below.
        state.PV = 99'999'999.99;
        state.n = 400;
        frmAmort window(state);
        InitGrid(window.Grid());
        EraseSchedule(state);
        BuildSchedule(state);
        FillGrid(window.Grid(), state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ScheduleGrid& grid = window.Grid();
        QCOMPARE(grid.Text(1, 4), QString("99,999,999.99"));

        QWidget* viewport = grid.viewport();
        const auto overlapsCells = [&] {
            for (const QScrollBar* bar : grid.findChildren<QScrollBar*>()) {
                if (bar->isVisible() && bar->geometry().intersects(viewport->geometry()) &&
                    bar->width() > 0) {
                    return true;
                }
            }
            return false;
        };
        // View column 3 is Balance, grid column 4. Its right edge must lie within the viewport.
        const int balanceRight = grid.columnViewportPosition(3) + grid.columnWidth(3);
        QVERIFY2(balanceRight <= viewport->width(),
                 qPrintable(
                     QString("Balance ends at %1 of %2").arg(balanceRight).arg(viewport->width())));
        // The text needs its advance plus the focus-frame margin and one pixel on each side. It
        // must fit within the column width minus one pixel.
        const int margin =
            grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        const int needed = grid.fontMetrics().horizontalAdvance(grid.Text(1, 4)) + 2 * margin;
        QVERIFY2(
            needed <= grid.columnWidth(3) - 1,
            qPrintable(QString("%1 px needed, %2 px wide").arg(needed).arg(grid.columnWidth(3))));
        QVERIFY(!overlapsCells());

        // Scrolling shows the bar for a moment.
        QScrollBar* inner = grid.verticalScrollBar();
        // The scroll moves by rows: five steps leave row 5 at the top. The bar must show at once
        // and be gone within three seconds.
        inner->setValue(inner->value() + 5);
        QVERIFY(overlapsCells());
        QTRY_VERIFY_WITH_TIMEOUT(!overlapsCells(), 3000);
        QCOMPARE(grid.rowAt(0), 5);

        // The pointer near the right edge shows it, and it scrolls the grid with the mouse.
        QTest::mouseMove(viewport, QPoint(viewport->width() - 4, viewport->height() / 2));
        QTRY_VERIFY(overlapsCells());
        QScrollBar* shown = nullptr;
        // The last visible scroll bar found is clicked 20 pixels above its bottom, which must
        // scroll the grid past row 5.
        for (QScrollBar* bar : grid.findChildren<QScrollBar*>()) {
            if (bar->isVisible()) {
                shown = bar;
            }
        }
        QVERIFY(shown);
        QTest::mouseClick(shown, Qt::LeftButton, {},
                          QPoint(shown->width() / 2, shown->height() - 20));
        QVERIFY(grid.rowAt(0) > 5);
    }

    void firstUseCreatesHiddenWindow() {
        LoanState state;
        ScheduleWindowHost host(state, [] {});
        // Hiding before any window exists creates none. Window() then creates it hidden, and
        // InitGrid lays out its grid.
        host.Hide();
        QVERIFY(!host.Existing());
        InitGrid(host.Window().Grid());
        QVERIFY(host.Existing());
        QVERIFY(!host.Existing()->isVisible());
        QCOMPARE(GridOf(host.Existing()).Rows(), 2);
        QCOMPARE(GridOf(host.Existing()).Text(0, 4), QString("Balance"));
    }

    // Cancel hides the window and hands the focus back; shown again it has the same grid, with
    // whatever was written to it meanwhile.
    void cancelAndShowAgain() {
        LoanState state;
        int focusReturned = 0;
        ScheduleWindowHost host(state, [&] { ++focusReturned; });
        SolveForPayment(state, host, 360);
        host.Show();
        QWidget* window = host.Existing();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The geometry is kept to check that showing again reuses the placement.
        const QRect placed = window->geometry();

        // Cancel hides the window and calls the focus callback once. Shown again, it is the same
        // object in the same place, and its 360 periods are still there.
        QTest::mouseClick(Button(*window, "cmdCancel"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(focusReturned, 1);
        host.Show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(host.Existing(), window);
        QCOMPARE(window->geometry(), placed);
        QCOMPARE(GridOf(window).Rows(), 362);
        QCOMPARE(GridOf(window).Text(1, 4), QString("99,900.45"));

        QTest::mouseClick(Button(*window, "cmdCancel"), Qt::LeftButton);
        // A solve written while the window is hidden appears when it is shown again. Twelve
        // periods give 14 rows, with the totals in row 13.
        SolveForPayment(state, host, 12);
        host.Show();
        QCOMPARE(GridOf(window).Rows(), 14);
        QCOMPARE(GridOf(window).Text(13, 0), QString("Total"));
    }

    // The close box discards the window; the next use creates it anew, centred, with the grid
    // as designed, and leaves the schedule alone.
    void closeBoxDiscards() {
        LoanState state;
        ScheduleWindowHost host(state, [] {});
        SolveForPayment(state, host, 360);
        host.Show();
        // The QPointer turns null once the widget is deleted, and QTRY_VERIFY waits for that
        // deferred deletion. Existing() is already null straight after close(), while the state
        // keeps all 361 schedule rows.
        QPointer<QWidget> closed = host.Existing();
        QVERIFY(QTest::qWaitForWindowExposed(closed));
        closed->move(closed->pos() + QPoint(40, 30));

        QVERIFY(closed->close());
        QVERIFY(!host.Existing());
        QTRY_VERIFY(!closed);
        QCOMPARE(state.Schedule.RowCount(), 361);

        // The new window is centred despite the earlier move, and its grid is blank at two by two
        // until InitGrid lays it out again.
        host.Show();
        QWidget* window = host.Existing();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(IsCentred(*window));
        const ScheduleGrid& grid = GridOf(window);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.Cols(), 2);
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 2; ++col) {
                QCOMPARE(grid.Text(row, col), QString());
            }
        }
        InitGrid(host.Window().Grid());
        QCOMPARE(grid.Text(0, 0), QString("Period"));
    }
};

QTEST_MAIN(ScheduleWindowTest)
#include "schedule_window_test.moc"

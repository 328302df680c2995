/*
 * Tests ScheduleGrid from its designed two-by-two state, through the five headed columns InitGrid
 * lays out, to the texts FillGrid writes from a solved LoanState. They also check that a failed
 * fill leaves the grid as it was, that the model stays consistent, and how copying, drawing and
 * dragging the fixed edges work. The helpers read each cell the way the view shows it: the corner
 * from the grid itself, the heading row and period column from the model's header data, and the
 * body from the model's items, offset by one row and one column. Every fill is preceded by
 * InitGrid, and the tests that need a drawn widget go through ShowFilledGrid or ShowBareGrid.
 */
#include "schedule_grid.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QtTest>

#include "grid_procedures.h"
#include "loan_error.h"
#include "loan_fixture.h"
#include "schedule_procedures.h"
#include "shown_grid.h"
#include "solve.h"
#include "twips.h"
#include "ui_fonts.h"

using namespace tavrino;
using namespace tavrino::ui;

namespace {

// A cell as the view shows it: the corner from the grid, the other fixed cells from the model's
// header data, the rest from its items.
QVariant Shown(const ScheduleGrid& grid, int row, int col, int role = Qt::DisplayRole) {
    const QAbstractItemModel& model = *grid.model();
    // The corner belongs to neither header, so its text and alignment come from the grid's own
    // Text and CellAlignment. The alignment is wrapped as an int so that ShownAlignment can
    // convert every cell's alignment back the same way.
    if (row == 0 && col == 0) {
        return role == Qt::DisplayRole ? QVariant(grid.Text(0, 0))
                                       : QVariant(static_cast<int>(grid.CellAlignment(0, 0)));
    }
    // Heading row: grid column col is horizontal section col - 1, so grid column 4 is section 3.
    if (row == 0) {
        return model.headerData(col - 1, Qt::Horizontal, role);
    }
    // Period column: grid row 1, the first period, is vertical section 0.
    if (col == 0) {
        return model.headerData(row - 1, Qt::Vertical, role);
    }
    // The grid counts the fixed row and column as row 0 and column 0, but the model counts only
    // body cells. Grid cell (1, 4) is therefore model index (0, 3).
    return model.data(model.index(row - 1, col - 1), role);
}

// Every cell of one grid row as text. An empty QVariant converts to an empty string, which is how
// the blank cells of a laid-out grid match kEmptyRow.
QStringList RowTexts(const ScheduleGrid& grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid.Cols(); ++col) {
        texts << Shown(grid, row, col).toString();
    }
    return texts;
}

Qt::Alignment ShownAlignment(const ScheduleGrid& grid, int row, int col) {
    // Header data and CellAlignment both come back as an int holding the alignment flags, so one
    // cast serves every cell.
    return static_cast<Qt::Alignment>(Shown(grid, row, col, Qt::TextAlignmentRole).toInt());
}

// The heading texts expected after InitGrid, and the single blank body row a laid-out but unfilled
// grid shows.
const QStringList kHeadings = {"Period", "Payment", "Interest", "Principal", "Balance"};
const QStringList kEmptyRow = {"", "", "", "", ""};

// The state InitGrid leaves: a heading row and one blank body row over five columns. The failure
// tests reuse this check to prove a throwing fill changed nothing.
void VerifyLaidOut(const ScheduleGrid& grid) {
    QCOMPARE(grid.Rows(), 2);
    QCOMPARE(grid.Cols(), 5);
    QCOMPARE(RowTexts(grid, 0), kHeadings);
    QCOMPARE(RowTexts(grid, 1), kEmptyRow);
}

// A mouse click for the copy tests. Row 1 is the first period, and a col of 0 sends the click to
// the vertical header instead of the cells.
struct Click {
    int row;  // as the grid counts: column 0 is the row's fixed cell
    int col;
    Qt::KeyboardModifiers modifiers;
};

}  // namespace

// Registers Click with the meta-type system so that QList<Click> can serve as a QTest data column.
Q_DECLARE_METATYPE(Click)

class ScheduleGridTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    // A grid that was never laid out has two rows and two columns, all empty, with equal column
    // widths.
    void designedGrid() {
        ScheduleGrid grid;
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(grid.Cols(), 2);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(RowTexts(grid, row), QStringList({"", ""}));
        }
        QCOMPARE(grid.ColWidth(0), grid.ColWidth(1));
    }

    void laidOutGrid_data() {
        QTest::addColumn<bool>("filledBefore");
        QTest::newRow("new grid") << false;
        QTest::newRow("filled grid") << true;
    }

    // Laying out a grid that was already filled must give exactly what laying out a new one gives.
    // The period column is Twips(775) wide and the amount columns Twips(1500).
    void laidOutGrid() {
        QFETCH(bool, filledBefore);
        ScheduleGrid grid;
        if (filledBefore) {
            InitGrid(grid);
            FillGrid(grid, SolvedForPayment(100000, 6, 360));
        }
        InitGrid(grid);
        VerifyLaidOut(grid);
        for (int col = 0; col < 5; ++col) {
            QCOMPARE(ShownAlignment(grid, 0, col), Qt::AlignCenter);
            QCOMPARE(grid.ColWidth(col), col == 0 ? Twips(775) : Twips(1500));
        }
    }

    // Each row passes PV, i, n and upFront to SolvedForPayment, names a grid row and gives its
    // expected texts. Grid row n + 1 is the totals row, whose Balance cell holds a single space.
    // Amounts are grouped with commas and show no zero before the point, as in ".50".
    void filledCells_data() {
        QTest::addColumn<double>("PV");
        QTest::addColumn<double>("i");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("upFront");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("360, first period")
            << 100000.0 << 6.0 << 360 << 0 << 1
            << QStringList{"1", "599.55", "500.00", "99.55", "99,900.45"};
        QTest::newRow("360, second period")
            << 100000.0 << 6.0 << 360 << 0 << 2
            << QStringList{"2", "599.55", "499.50", "100.05", "99,800.40"};
        // The last balance lies a few billionths below zero and shows no sign.
        QTest::newRow("360, last period") << 100000.0 << 6.0 << 360 << 0 << 360
                                          << QStringList{"360", "599.55", "2.98", "596.57", ".00"};
        QTest::newRow("360, totals")
            << 100000.0 << 6.0 << 360 << 0 << 361
            << QStringList{"Total", "215,838.19", "115,838.19", "100,000.00", " "};
        // With upFront set to 1, the first period charges no interest, so its payment equals its
        // principal.
        QTest::newRow("360 up front, no interest in the first period")
            << 100000.0 << 6.0 << 360 << 1 << 1
            << QStringList{"1", "596.57", ".00", "596.57", "99,403.43"};
        // Period numbers are not grouped: the test expects "1000", not "1,000".
        QTest::newRow("1200, row 1000 not grouped")
            << 100000.0 << 6.0 << 1200 << 0 << 1000
            << QStringList{"1000", "501.26", "317.32", "183.94", "63,279.49"};
        // One unit at no interest over two periods gives payments of .50 each; the totals row then
        // reads 1.00.
        QTest::newRow("amounts under 1")
            << 1.0 << 0.0 << 2 << 0 << 1 << QStringList{"1", ".50", ".00", ".50", ".50"};
        QTest::newRow("amounts under 1, totals")
            << 1.0 << 0.0 << 2 << 0 << 3 << QStringList{"Total", "1.00", ".00", "1.00", " "};
    }

    void filledCells() {
        QFETCH(double, PV);
        QFETCH(double, i);
        QFETCH(int, n);
        QFETCH(int, upFront);
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        ScheduleGrid grid;
        InitGrid(grid);
        FillGrid(grid, SolvedForPayment(PV, i, n, upFront));
        // The n period rows plus the heading row and the totals row.
        QCOMPARE(grid.Rows(), n + 2);
        QCOMPARE(RowTexts(grid, 0), kHeadings);
        QCOMPARE(RowTexts(grid, row), texts);
    }

    void filledLayout() {
        ScheduleGrid grid;
        InitGrid(grid);
        FillGrid(grid, SolvedForPayment(100000, 6, 360));
        // Rows 1, 180 and 361 cover the first period, a middle one and the totals. On each, the
        // period cell is centred and the amounts are right-aligned and vertically centred.
        for (const int row : {1, 180, 361}) {
            QCOMPARE(ShownAlignment(grid, row, 0), Qt::AlignCenter);
            for (int col = 1; col < 5; ++col) {
                QCOMPARE(ShownAlignment(grid, row, col), Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        // Filling leaves the headings centred and the column widths as InitGrid set them.
        for (int col = 0; col < 5; ++col) {
            QCOMPARE(ShownAlignment(grid, 0, col), Qt::AlignCenter);
            QCOMPARE(grid.ColWidth(col), col == 0 ? Twips(775) : Twips(1500));
        }
    }

    void noPeriods() {
        ScheduleGrid grid;
        InitGrid(grid);
        // A default LoanState built with no periods still fills one totals row, with zero amounts
        // and the blank Balance.
        LoanState state;
        BuildSchedule(state);
        FillGrid(grid, state);
        QCOMPARE(grid.Rows(), 2);
        QCOMPARE(RowTexts(grid, 0), kHeadings);
        QCOMPARE(RowTexts(grid, 1), QStringList({"Total", ".00", ".00", ".00", " "}));
    }

    // The grid shows the rows as they were when it was filled, whatever becomes of the state.
    void keepsWhatWasFilled() {
        ScheduleGrid grid;
        InitGrid(grid);
        LoanState state = SolvedForPayment(100000, 6, 360);
        FillGrid(grid, state);

        // The state is changed and its schedule erased, then solved and built again. The grid must
        // still show the 360 periods it was filled with: 362 rows, with the same first and totals
        // rows.
        state.n = 12;
        state.PeriodsPerYear = 52;
        state.UpFront = 1;
        EraseSchedule(state);
        QCOMPARE(RowTexts(grid, 1), QStringList({"1", "599.55", "500.00", "99.55", "99,900.45"}));
        Calcpmt(state);
        BuildSchedule(state);
        QCOMPARE(grid.Rows(), 362);
        QCOMPARE(RowTexts(grid, 1), QStringList({"1", "599.55", "500.00", "99.55", "99,900.45"}));
        QCOMPARE(RowTexts(grid, 361),
                 QStringList({"Total", "215,838.19", "115,838.19", "100,000.00", " "}));
    }

    void fillAtCapacity() {
        ScheduleGrid grid;
        InitGrid(grid);
        // Ten million periods of 1.00 each, without interest.
        FillGrid(grid, SolvedForPayment(10'000'000, 0, 10'000'000));
        QCOMPARE(grid.Rows(), 10'000'002);
        QCOMPARE(RowTexts(grid, 10'000'000),
                 QStringList({"10000000", "1.00", ".00", "1.00", ".00"}));
        QCOMPARE(RowTexts(grid, 10'000'001),
                 QStringList({"Total", "10,000,000.00", ".00", "10,000,000.00", " "}));
    }

    // Each row makes FillGrid throw LoanError. The cases are: n above ten million, the largest
    // int, a negative n, and n of zero with no schedule. Two more are a schedule built for 3
    // periods with n then set to 4, and a grid never laid out even though its schedule matches.
    void failedFillLeavesGrid_data() {
        QTest::addColumn<bool>("laidOut");
        QTest::addColumn<int>("builtFor");  // the n of the schedule; -1 for none
        QTest::addColumn<int>("n");
        QTest::newRow("beyond capacity") << true << -1 << 10'000'001;
        QTest::newRow("largest 32-bit n") << true << -1 << std::numeric_limits<int>::max();
        QTest::newRow("negative n") << true << -1 << -1;
        QTest::newRow("no schedule") << true << -1 << 0;
        QTest::newRow("schedule shorter than n") << true << 3 << 4;
        QTest::newRow("grid as designed") << false << 3 << 3;
    }

    void failedFillLeavesGrid() {
        QFETCH(bool, laidOut);
        QFETCH(int, builtFor);
        QFETCH(int, n);
        // A builtFor of zero or more solves 1000 at 12 over that many periods. The n assigned next
        // then may disagree with the schedule that was built.
        LoanState state = builtFor >= 0 ? SolvedForPayment(1000, 12, builtFor) : LoanState();
        state.n = n;
        ScheduleGrid grid;
        if (laidOut) {
            InitGrid(grid);
        }
        QVERIFY_THROWS_EXCEPTION(LoanError, FillGrid(grid, state));
        // After the throw the grid must be exactly as before, whether laid out or still in its
        // designed two-by-two state.
        if (laidOut) {
            VerifyLaidOut(grid);
        } else {
            QCOMPARE(grid.Rows(), 2);
            QCOMPARE(grid.Cols(), 2);
            QCOMPARE(RowTexts(grid, 0), QStringList({"", ""}));
        }
    }

    void modelStaysConsistent() {
        ScheduleGrid grid;
        // The tester is attached before any change. It checks every signal and structural change
        // through a layout, a fill, a relayout, a shrink to one period, a failed fill and a final
        // layout, and reports any breach as a QtTest failure.
        QAbstractItemModelTester tester(grid.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        InitGrid(grid);
        FillGrid(grid, SolvedForPayment(100000, 6, 360));
        InitGrid(grid);
        FillGrid(grid, SolvedForPayment(100000, 6, 1));
        LoanState none;
        none.n = 5;
        QVERIFY_THROWS_EXCEPTION(LoanError, FillGrid(grid, none));
        InitGrid(grid);
    }

    // Copied text puts tabs between columns and newlines between rows. Cells apart are copied as
    // their bounding block, with empty strings in the unselected cells. Clicking a period cell
    // copies that row's four amounts but not the period itself.
    void copySelection_data() {
        QTest::addColumn<QList<Click>>("clicks");
        QTest::addColumn<QString>("copied");
        QTest::newRow("one cell") << QList<Click>{{1, 4, {}}} << "99,900.45";
        QTest::newRow("block") << QList<Click>{{1, 1, {}}, {2, 2, Qt::ShiftModifier}}
                               << "599.55\t500.00\n599.55\t499.50";
        QTest::newRow("cells apart")
            << QList<Click>{{1, 1, {}}, {2, 3, Qt::ControlModifier}} << "599.55\t\t\n\t\t100.05";
        QTest::newRow("a row by its fixed cell")
            << QList<Click>{{2, 0, {}}} << "599.55\t499.50\t100.05\t99,800.40";
        QTest::newRow("totals row") << QList<Click>{{361, 1, {}}, {361, 4, Qt::ShiftModifier}}
                                    << "215,838.19\t115,838.19\t100,000.00\t ";
    }

    void copySelection() {
        QFETCH(QList<Click>, clicks);
        QFETCH(QString, copied);
        ScheduleGrid grid;
        QVERIFY(ShowFilledGrid(grid, SolvedForPayment(100000, 6, 360)));
        // Clearing first stops text left by an earlier test from passing the comparison.
        QGuiApplication::clipboard()->clear();

        for (const Click& click : clicks) {
            const QModelIndex index =
                grid.model()->index(click.row - 1, std::max(click.col - 1, 0));
            // Scrolling first brings far rows such as 361 into the viewport. Otherwise
            // sectionViewportPosition and visualRect would give points outside it, and the click
            // would miss.
            grid.scrollTo(index);
            if (click.col == 0) {
                QHeaderView& rows = *grid.verticalHeader();
                // Halfway across the vertical header and 4 pixels into the row's section.
                const QPoint at(rows.width() / 2, rows.sectionViewportPosition(index.row()) + 4);
                QTest::mouseClick(rows.viewport(), Qt::LeftButton, click.modifiers, at);
            } else {
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, click.modifiers,
                                  grid.visualRect(index).center());
            }
        }
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // The clipboard holds the texts of the moment of the copy, whatever the grid shows later; they
    // are written when they are asked for.
    void copyKeepsTheTextsOfItsMoment() {
        ScheduleGrid grid;
        // Twelve periods give 12 copied rows plus the totals row, 13 lines in all. Select all
        // copies only body cells, so there are no headings or period numbers.
        QVERIFY(ShowFilledGrid(grid, SolvedForPayment(100000, 6, 12)));
        grid.selectAll();
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        // The grid is laid out and filled again with 24 periods before the clipboard is read, yet
        // the 12-period texts must come back.
        InitGrid(grid);
        FillGrid(grid, SolvedForPayment(100000, 6, 24));

        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines.front(), QString("8,606.64\t500.00\t8,106.64\t91,893.36"));
        QCOMPARE(lines.back(), QString("103,279.72\t3,279.72\t100,000.00\t "));
    }

    // Fixed cells in the button face with inset edges, light grey lines between the other cells,
    // and the first heading in the corner.
    void drawing() {
        ScheduleGrid grid;
        QVERIFY(ShowBareGrid(grid));
        const QPalette palette = grid.palette();
        const QRect corner(grid.verticalHeader()->x(), grid.horizontalHeader()->y(),
                           grid.verticalHeader()->width(), grid.horizontalHeader()->height());
        // Counts the corner's pixels that differ from the button colour, skipping a 2-pixel border
        // so that the edges drawn around the cell are not counted as text.
        const auto textPixels = [&] {
            const QImage image = grid.grab(corner).toImage();
            int count = 0;
            for (int y = 2; y < image.height() - 2; ++y) {
                for (int x = 2; x < image.width() - 2; ++x) {
                    count += image.pixel(x, y) != palette.color(QPalette::Button).rgb();
                }
            }
            return count;
        };
        // Before InitGrid the corner has no text. After filling, "Period" is drawn there.
        QCOMPARE(textPixels(), 0);

        InitGrid(grid);
        FillGrid(grid, SolvedForPayment(100000, 6, 360));
        // Lets the grid repaint before the corner is grabbed again.
        QApplication::processEvents();
        QVERIFY(textPixels() > 0);

        QHeaderView& headings = *grid.horizontalHeader();
        const QImage heading = headings.viewport()->grab().toImage();
        const int middle = headings.height() / 2;
        // Within a heading section the middle row shows the button face inside, the dark colour at
        // its left column and the light colour at its right.
        QCOMPARE(heading.pixel(3, middle), palette.color(QPalette::Button).rgb());
        QCOMPARE(heading.pixel(0, middle), palette.color(QPalette::Dark).rgb());
        QCOMPARE(heading.pixel(headings.sectionSize(0) - 1, middle),
                 palette.color(QPalette::Light).rgb());

        const QImage cells = grid.viewport()->grab().toImage();
        // The last pixel column of the first body column is where the grey grid line is drawn; x =
        // 2 lies inside the cell on the base colour.
        const int lineX = grid.columnViewportPosition(0) + grid.columnWidth(0) - 1;
        const int rowMiddle = grid.rowViewportPosition(0) + grid.rowHeight(0) / 2;
        QCOMPARE(cells.pixel(lineX, rowMiddle), qRgb(192, 192, 192));
        QCOMPARE(cells.pixel(2, rowMiddle), palette.color(QPalette::Base).rgb());
    }

    // The outer edges of the fixed cells can be dragged as the borders between cells can.
    void dragFixedEdges_data() {
        // where names the edge to drag, by is the distance in pixels, and width and height are the
        // expected width of column 0 and height of the heading row. Dragging left by the whole
        // width must stop at Twips(90) rather than zero.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("by");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        const int width = Twips(775);
        const int height = Twips(240);
        QTest::newRow("column 0 at the corner") << "corner right" << 30 << width + 30 << height;
        QTest::newRow("column 0 beside the rows") << "rows right" << -20 << width - 20 << height;
        QTest::newRow("column 0 to a sliver") << "rows right" << -width << Twips(90) << height;
        QTest::newRow("heading row at the corner") << "corner bottom" << 10 << width << height + 10;
        QTest::newRow("heading row under the headings")
            << "headings bottom" << 7 << width << height + 7;
    }

    void dragFixedEdges() {
        QFETCH(QString, where);
        QFETCH(int, by);
        QFETCH(int, width);
        QFETCH(int, height);
        ScheduleGrid grid;
        QVERIFY(ShowFilledGrid(grid, SolvedForPayment(100000, 6, 360)));

        QWidget* target = nullptr;
        QPoint from;
        QHeaderView& rows = *grid.verticalHeader();
        QHeaderView& headings = *grid.horizontalHeader();
        if (where.startsWith("corner")) {
            // The corner is neither header's viewport, so childAt finds whatever widget covers it.
            // From there the drag starts on its last pixel column for the right edge or its last
            // pixel row for the bottom edge.
            target = grid.childAt(rows.x() + 2, headings.y() + 2);
            from = where.endsWith("right") ? QPoint(rows.width() - 1, 3)
                                           : QPoint(3, headings.height() - 1);
        } else if (where == "rows right") {
            target = rows.viewport();
            from = QPoint(rows.width() - 1, 20);
        } else {
            target = headings.viewport();
            from = QPoint(30, headings.height() - 1);
        }
        QVERIFY(target);
        // Right edges move along x, bottom edges along y.
        const QPoint to = where.endsWith("right") ? from + QPoint(by, 0) : from + QPoint(0, by);
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        QTest::mouseMove(target, to);
        QTest::mouseRelease(target, Qt::LeftButton, {}, to);
        QCOMPARE(grid.ColWidth(0), width);
        QCOMPARE(headings.height(), height);
        // Column 1 keeping Twips(1500) shows that only the dragged edge moved.
        QCOMPARE(grid.ColWidth(1), Twips(1500));
    }
};

QTEST_MAIN(ScheduleGridTest)
#include "schedule_grid_test.moc"

#include <QAccessible>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "grid_procedures.h"
#include "loan_fixture.h"
#include "schedule_grid.h"
#include "shown_grid.h"
#include "ui_fonts.h"

using namespace tavrino;
using namespace tavrino::ui;

namespace {

// WCAG 2 contrast ratio of two opaque colours.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](int channel) {
            const double c = channel / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
               0.0722 * linear(colour.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A dark palette from the colours of a desktop's scheme.
QPalette DarkPalette(const char* window, const char* windowText, const char* base, const char* text,
                     const char* button, const char* highlight, const char* highlightedText) {
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, QColor(window));
        palette.setColor(group, QPalette::WindowText, QColor(windowText));
        palette.setColor(group, QPalette::Base, QColor(base));
        palette.setColor(group, QPalette::Text, QColor(text));
        palette.setColor(group, QPalette::Button, QColor(button));
        palette.setColor(group, QPalette::ButtonText, QColor(windowText));
        palette.setColor(group, QPalette::Highlight, QColor(highlight));
        palette.setColor(group, QPalette::HighlightedText, QColor(highlightedText));
    }
    return palette;
}

}  // namespace

class GridAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    // A screen reader reads the grid as a table of all its cells, row by row, the fixed ones
    // included and the corner named by its text: "Period" heads the period numbers.
    void readAsTable_data() {
        QTest::addColumn<bool>("filled");
        QTest::newRow("laid out") << false;
        QTest::newRow("filled") << true;
    }

    void readAsTable() {
        QFETCH(bool, filled);
        ScheduleGrid grid;
        InitGrid(grid);
        if (filled) {
            FillGrid(grid, SolvedForPayment(100000, 6, 12));
        }
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->childCount(), grid.Rows() * grid.Cols());
        QCOMPARE(table->child(0)->text(QAccessible::Name), grid.Text(0, 0));
        QCOMPARE(table->child(0)->text(QAccessible::Name), QString("Period"));
        for (int row = 0; row < grid.Rows(); ++row) {
            for (int col = 0; col < grid.Cols(); ++col) {
                const int index = row * grid.Cols() + col;
                QAccessibleInterface* cell = table->child(index);
                QCOMPARE(cell->text(QAccessible::Name), grid.Text(row, col));
                QCOMPARE(cell->role(), row == 0   ? QAccessible::ColumnHeader
                                       : col == 0 ? QAccessible::RowHeader
                                                  : QAccessible::Cell);
                QCOMPARE(table->indexOfChild(cell), index);
            }
        }

        // The table's rows are those below the heading row, and each begins with its period
        // number in column 0, which heads the row's cells.
        QAccessibleTableInterface* cells = table->tableInterface();
        QCOMPARE(cells->rowCount(), grid.Rows() - 1);
        QCOMPARE(cells->columnCount(), grid.Cols());
        const int row = grid.Rows() - 2;
        QAccessibleTableCellInterface* last = cells->cellAt(row, 4)->tableCellInterface();
        QCOMPARE(std::pair(last->rowIndex(), last->columnIndex()), std::pair(row, 4));
        QCOMPARE(last->columnHeaderCells().value(0)->text(QAccessible::Name), QString("Balance"));
        QCOMPARE(last->rowHeaderCells().value(0)->text(QAccessible::Name), grid.Text(row + 1, 0));
    }

    // A screen reader that reads a row on moving to it reads the table's cells of that row in
    // order: the period number first. Each figure is headed by its period and its column's
    // heading, the period by itself and by "Period".
    void rowsReadWithTheirPeriod_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("first period")
            << 0 << QStringList{"1", "599.55", "500.00", "99.55", "99,900.45"};
        QTest::newRow("totals") << 360
                                << QStringList{"Total", "215,838.19", "115,838.19", "100,000.00",
                                               " "};
    }

    void rowsReadWithTheirPeriod() {
        QFETCH(int, row);
        QFETCH(QStringList, read);
        ScheduleGrid grid;
        InitGrid(grid);
        FillGrid(grid, SolvedForPayment(100000, 6, 360));
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
        QAccessibleTableInterface* cells = table->tableInterface();
        QCOMPARE(cells->rowCount(), 361);
        const QStringList headings = {"Period", "Payment", "Interest", "Principal", "Balance"};
        QStringList names;
        for (int col = 0; col < cells->columnCount(); ++col) {
            QAccessibleInterface* cell = cells->cellAt(row, col);
            names << cell->text(QAccessible::Name);
            QCOMPARE(cell->role(), col == 0 ? QAccessible::RowHeader : QAccessible::Cell);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            QVERIFY(place != nullptr);
            QCOMPARE(std::pair(place->rowIndex(), place->columnIndex()), std::pair(row, col));
            QCOMPARE(place->rowHeaderCells(), QList{cells->cellAt(row, 0)});
            QCOMPARE(place->columnHeaderCells().value(0)->text(QAccessible::Name), headings[col]);
            QCOMPARE(cells->columnDescription(col), headings[col]);
            // The table's index of the cell, by which events and the bridge name it.
            QCOMPARE(table->indexOfChild(cell), (row + 1) * 5 + col);
        }
        QCOMPARE(names, read);
        QCOMPARE(cells->rowDescription(row), read[0]);
    }

    // The frame around the current cell stands out from the cell by at least 3:1, measured on the
    // drawn grid, whether the cell is selected or not.
    void currentCellMarkerContrast_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("selected");
        const QList<std::pair<const char*, QPalette>> palettes = {
            {"light", QApplication::palette()},
            // GTK's Adwaita-dark, as Qt's GTK platform theme maps it.
            {"Adwaita dark", DarkPalette("#353535", "#eeeeec", "#2d2d2d", "#ffffff", "#353535",
                                         "#15539e", "#ffffff")},
            // qt6ct's "darker" colour scheme.
            {"qt6ct darker", DarkPalette("#222020", "#ffffff", "#3d3d3d", "#ffffff", "#424245",
                                         "#12608a", "#f9f9f9")},
        };
        for (const auto& [name, palette] : palettes) {
            for (const bool selected : {true, false}) {
                QTest::addRow("%s, %s", name, selected ? "selected" : "not selected")
                    << palette << selected;
            }
        }
    }

    void currentCellMarkerContrast() {
        QFETCH(QPalette, palette);
        QFETCH(bool, selected);
        ScheduleGrid grid;
        grid.setPalette(palette);
        QVERIFY(ShowFilledGrid(grid, SolvedForPayment(100000, 6, 12), WaitUntil::Active));
        grid.setFocus();
        const QModelIndex current = grid.model()->index(1, 1);
        grid.setCurrentIndex(current);
        if (!selected) {
            grid.selectionModel()->clearSelection();
        }
        QCOMPARE(grid.selectionModel()->isSelected(current), selected);

        const QImage drawn = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualRect(current);
        // The amounts are right-aligned: the cell's left part shows its background.
        const QColor background = drawn.pixelColor(cell.left() + 6, cell.center().y());
        QCOMPARE(background,
                 palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base));
        for (const QPoint& marker :
             {QPoint(cell.left(), cell.center().y()), QPoint(cell.left() + 1, cell.center().y()),
              QPoint(cell.center().x(), cell.top()), QPoint(cell.center().x(), cell.bottom())}) {
            const double contrast = Contrast(drawn.pixelColor(marker), background);
            QVERIFY2(contrast >= 3.0, qPrintable(QString("%1:1 at (%2, %3)")
                                                     .arg(contrast, 0, 'f', 2)
                                                     .arg(marker.x())
                                                     .arg(marker.y())));
        }
    }
};

QTEST_MAIN(GridAccessibilityTest)
#include "grid_accessibility_test.moc"

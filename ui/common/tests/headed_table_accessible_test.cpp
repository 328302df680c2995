// A table view read with its row headings: the headings as column 0 of the table, the cells
// numbered as Qt numbers a table view's children, and the model read anew after it changes.
#include "headed_table_accessible.h"

#include <QAccessible>
#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

using namespace tavrino::ui;

namespace {

// Three figures of two loans, headed by the figures' names and the loans' names.
void Fill(QTableWidget& table) {
    table.setRowCount(3);
    table.setColumnCount(2);
    table.setHorizontalHeaderLabels({"First", "Second"});
    table.setVerticalHeaderLabels({"Payment", "Annual rate", "Periods"});
    const QStringList texts = {"599.55", "536.82", "6.000 %", "5.000 %", "360", "360"};
    for (int k = 0; k < texts.size(); ++k) {
        table.setItem(k / 2, k % 2, new QTableWidgetItem(texts[k]));
    }
}

QStringList RowRead(QAccessibleTableInterface& table, int row) {
    QStringList names;
    for (int col = 0; col < table.columnCount(); ++col) {
        names << table.cellAt(row, col)->text(QAccessible::Name);
    }
    return names;
}

}  // namespace

class HeadedTableAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void rowsBeginWithTheirHeadings() {
        QTableWidget view;
        Fill(view);
        // Naming the view makes Qt's own interface before the headings are read.
        view.setAccessibleName("Comparison");
        ReadRowHeadings(view, [] { return QStringLiteral("Figure"); });
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
        QCOMPARE(accessible->text(QAccessible::Name), QString("Comparison"));
        QAccessibleTableInterface* table = accessible->tableInterface();
        QVERIFY(table != nullptr);
        QCOMPARE(std::pair(table->rowCount(), table->columnCount()), std::pair(3, 3));
        QCOMPARE(RowRead(*table, 1), (QStringList{"Annual rate", "6.000 %", "5.000 %"}));
        QCOMPARE(table->columnDescription(0), QString("Figure"));
        QCOMPARE(table->columnDescription(2), QString("Second"));
        QCOMPARE(table->rowDescription(2), QString("Periods"));

        // Every cell of the row, the heading included, is headed by the heading; the heading's
        // column by the corner.
        for (int col = 0; col < 3; ++col) {
            QAccessibleTableCellInterface* cell = table->cellAt(1, col)->tableCellInterface();
            QCOMPARE(std::pair(cell->rowIndex(), cell->columnIndex()), std::pair(1, col));
            QCOMPARE(cell->rowHeaderCells(), QList{table->cellAt(1, 0)});
            QCOMPARE(cell->columnHeaderCells().value(0)->text(QAccessible::Name),
                     (QStringList{"Figure", "First", "Second"}[col]));
        }

        // The children row by row, the heading row and column first: (3 + 1) × (2 + 1).
        QCOMPARE(accessible->childCount(), 12);
        const QList<std::pair<QString, QAccessible::Role>> children = {
            {"Figure", QAccessible::ColumnHeader},  {"First", QAccessible::ColumnHeader},
            {"Second", QAccessible::ColumnHeader},  {"Payment", QAccessible::RowHeader},
            {"599.55", QAccessible::Cell},          {"536.82", QAccessible::Cell},
            {"Annual rate", QAccessible::RowHeader}};
        for (int index = 0; index < children.size(); ++index) {
            QAccessibleInterface* child = accessible->child(index);
            QCOMPARE(std::pair(child->text(QAccessible::Name), child->role()), children[index]);
            QCOMPARE(accessible->indexOfChild(child), index);
        }
        QCOMPARE(accessible->indexOfChild(table->cellAt(2, 1)), 10);
    }

    // Selected figures are named in the table's columns, one right of the model's.
    void selectionInTheTablesColumns() {
        QTableWidget view;
        Fill(view);
        ReadRowHeadings(view);
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(&view)->tableInterface();
        view.setSelectionBehavior(QAbstractItemView::SelectColumns);
        view.selectColumn(1);
        QCOMPARE(table->selectedColumns(), QList<int>{2});
        QVERIFY(table->isColumnSelected(2));
        QVERIFY(!table->isColumnSelected(1));
        QCOMPARE(table->selectedCellCount(), 3);
        QCOMPARE(table->selectedCells().value(0), table->cellAt(0, 2));
        // The headings are not selectable.
        QVERIFY(!table->selectColumn(0));
        QVERIFY(table->unselectColumn(2));
        QCOMPARE(table->selectedCellCount(), 0);
        QVERIFY(table->selectRow(2));
        QCOMPARE(table->selectedRows(), QList<int>{2});
        QVERIFY(table->cellAt(2, 1)->state().selected);
        QVERIFY(!table->cellAt(2, 0)->state().selected);
    }

    // A table without rows has its headings only; cells that go with their rows are no longer
    // valid, and the new rows are read afresh.
    void rowsComeAndGo() {
        QTableWidget view;
        Fill(view);
        ReadRowHeadings(view);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
        QAccessibleTableInterface* table = accessible->tableInterface();
        const QAccessible::Id last = QAccessible::uniqueId(table->cellAt(2, 2));
        view.setRowCount(0);
        QCOMPARE(table->rowCount(), 0);
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->cellAt(0, 0), nullptr);
        QCOMPARE(accessible->childCount(), 3);
        QAccessibleInterface* gone = QAccessible::accessibleInterface(last);
        QVERIFY(gone == nullptr || !gone->isValid());

        view.setRowCount(1);
        view.setVerticalHeaderLabels({"Total paid"});
        view.setItem(0, 1, new QTableWidgetItem("193,255.78"));
        QCOMPARE(RowRead(*table, 0), (QStringList{"Total paid", "", "193,255.78"}));
        QCOMPARE(table->columnDescription(0), QString());
    }

    // A screen reader reads only the cells it is told are showing: a row scrolled out of view is
    // not, the rows in view are, their headings included.
    void rowsOutOfViewAreNotShowing() {
        QTableWidget view;
        view.setRowCount(200);
        view.setColumnCount(1);
        for (int row = 0; row < 200; ++row) {
            view.setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        }
        view.resize(300, 200);
        ReadRowHeadings(view);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(&view)->tableInterface();
        for (int col : {0, 1}) {
            QVERIFY(!table->cellAt(0, col)->state().invisible);
            QVERIFY(table->cellAt(199, col)->state().invisible);
        }
        view.scrollToBottom();
        QVERIFY(table->cellAt(0, 0)->state().invisible);
        QVERIFY(!table->cellAt(199, 0)->state().invisible);
        QVERIFY(!table->cellAt(199, 1)->state().invisible);
    }
};

QTEST_MAIN(HeadedTableAccessibleTest)
#include "headed_table_accessible_test.moc"

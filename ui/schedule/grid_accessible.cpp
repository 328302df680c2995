#include "grid_accessible.h"

#include <QAccessibleObject>
#include <QHash>
#include <QHeaderView>
#include <QPointer>

#include "schedule_grid.h"

namespace tavrino::ui {

namespace {

// A cell of the grid as a child of the grid's table, by the grid's count: row 0 the heading row,
// column 0 the fixed column. It reads the grid whenever asked, so it never holds a stale text.
class GridChildAccessible : public QAccessibleInterface {
public:
    GridChildAccessible(ScheduleGrid& grid, int row, int col)
        : grid_(&grid), row_(row), col_(col) {}

    ScheduleGrid* Grid() const { return grid_; }
    int Row() const { return row_; }
    int Col() const { return col_; }

    bool isValid() const override {
        return grid_ != nullptr && row_ < grid_->Rows() && col_ < grid_->Cols();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(grid_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name && isValid() ? grid_->Text(row_, col_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

private:
    QPointer<ScheduleGrid> grid_;
    int row_;
    int col_;
};

// A fixed cell: the corner, a heading or a row number.
class FixedCellAccessible final : public GridChildAccessible {
public:
    using GridChildAccessible::GridChildAccessible;

    // The corner heads column 0 as the headings head the other columns.
    QAccessible::Role role() const override {
        return Row() == 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (isValid()) {
            state.invisible = !Grid()->isVisible();
            state.disabled = !Grid()->isEnabled();
        }
        return state;
    }

    QRect rect() const override {
        if (!isValid() || !Grid()->isVisible()) {
            return {};
        }
        const QHeaderView& headings = *Grid()->horizontalHeader();
        const QHeaderView& numbers = *Grid()->verticalHeader();
        if (Row() == 0 && Col() == 0) {
            const QRect corner(numbers.x(), headings.y(), numbers.width(), headings.height());
            return corner.translated(Grid()->mapToGlobal(QPoint(0, 0)));
        }
        if (Row() == 0) {
            const QRect heading(headings.sectionViewportPosition(Col() - 1), 0,
                                headings.sectionSize(Col() - 1), headings.height());
            return heading.translated(headings.viewport()->mapToGlobal(QPoint(0, 0)));
        }
        const QRect number(0, numbers.sectionViewportPosition(Row() - 1), numbers.width(),
                           numbers.sectionSize(Row() - 1));
        return number.translated(numbers.viewport()->mapToGlobal(QPoint(0, 0)));
    }
};

// A cell of the schedule below the heading row and right of column 0.
class CellAccessible final : public GridChildAccessible,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
public:
    using GridChildAccessible::GridChildAccessible;

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            return state;
        }
        const QModelIndex index = Index();
        const QItemSelectionModel& selection = *Grid()->selectionModel();
        state.invisible =
            !Grid()->rect().translated(Grid()->mapToGlobal(QPoint(0, 0))).intersects(rect());
        state.selected = selection.isSelected(index);
        state.focused = selection.currentIndex() == index;
        state.selectable = true;
        state.focusable = true;
        state.extSelectable = Grid()->selectionMode() == QAbstractItemView::ExtendedSelection;
        state.multiSelectable = Grid()->selectionMode() == QAbstractItemView::MultiSelection;
        return state;
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect cell = Grid()->visualRect(Index());
        return cell.isNull() ? cell
                             : cell.translated(Grid()->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override {
        return isValid() && Grid()->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return {FixedCell(0, Col())};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {FixedCell(Row(), 0)}; }
    int columnIndex() const override { return Col() - 1; }
    int rowIndex() const override { return Row() - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override {
        if (action == toggleAction() && isValid()) {
            Grid()->selectionModel()->select(Index(), isSelected() ? QItemSelectionModel::Deselect
                                                                   : QItemSelectionModel::Select);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex Index() const { return Grid()->model()->index(Row() - 1, Col() - 1); }
    QAccessibleInterface* FixedCell(int row, int col) const {
        return parent()->child(row * Grid()->Cols() + col);
    }
};

class ScheduleGridAccessible final : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit ScheduleGridAccessible(ScheduleGrid* grid) : QAccessibleObject(grid) {}
    ~ScheduleGridAccessible() override { ForgetChildren(); }
    ScheduleGridAccessible(const ScheduleGridAccessible&) = delete;
    ScheduleGridAccessible& operator=(const ScheduleGridAccessible&) = delete;

    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override { return {}; }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Description ? Grid().accessibleDescription()
                                                : Grid().accessibleName();
    }

    QRect rect() const override {
        return Grid().isVisible() ? Grid().rect().translated(Grid().mapToGlobal(QPoint(0, 0)))
                                  : QRect();
    }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Grid().parent());
    }

    int childCount() const override { return Grid().Rows() * Grid().Cols(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        const auto known = children_.constFind(index);
        if (known != children_.constEnd()) {
            return QAccessible::accessibleInterface(known.value());
        }
        const int row = index / Grid().Cols();
        const int col = index % Grid().Cols();
        auto& grid = const_cast<ScheduleGrid&>(Grid());
        QAccessibleInterface* made =
            row == 0 || col == 0
                ? static_cast<QAccessibleInterface*>(new FixedCellAccessible(grid, row, col))
                : new CellAccessible(grid, row, col);
        children_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const GridChildAccessible*>(child);
        if (cell == nullptr || cell->Grid() != &Grid() || !cell->isValid()) {
            return -1;
        }
        return cell->Row() * Grid().Cols() + cell->Col();
    }

    // A fixed cell in the bands of the heading row and column 0, a cell elsewhere.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = Grid().mapFromGlobal(QPoint(x, y));
        if (!Grid().rect().contains(point)) {
            return nullptr;
        }
        const auto line = [this, point](const QHeaderView& header, bool inFixedBand) {
            if (inFixedBand) {
                return 0;
            }
            const QPoint inHeader = header.viewport()->mapFrom(&Grid(), point);
            const int section = header.logicalIndexAt(
                header.orientation() == Qt::Horizontal ? inHeader.x() : inHeader.y());
            return section < 0 ? -1 : section + 1;
        };
        const int col = line(*Grid().horizontalHeader(),
                             point.x() <= Grid().verticalHeader()->geometry().right());
        const int row = line(*Grid().verticalHeader(),
                             point.y() <= Grid().horizontalHeader()->geometry().bottom());
        return col < 0 || row < 0 ? nullptr : child(row * Grid().Cols() + col);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : nullptr;
    }

    // The table as Qt's tables count it: the cells below the heading row and right of column 0.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int rowCount() const override { return Grid().Rows() - 1; }
    int columnCount() const override { return Grid().Cols() - 1; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
            return nullptr;
        }
        return child((row + 1) * Grid().Cols() + column + 1);
    }
    QString columnDescription(int column) const override { return Grid().Text(0, column + 1); }
    QString rowDescription(int row) const override { return Grid().Text(row + 1, 0); }

    int selectedCellCount() const override {
        return static_cast<int>(Selection().selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selection().selectedIndexes()) {
            cells << cellAt(index.row(), index.column());
        }
        return cells;
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        for (const QModelIndex& index : Selection().selectedColumns()) {
            columns << index.column();
        }
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QModelIndex& index : Selection().selectedRows()) {
            rows << index.row();
        }
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return Selection().isColumnSelected(column, QModelIndex());
    }
    bool isRowSelected(int row) const override {
        return Selection().isRowSelected(row, QModelIndex());
    }
    // The grid selects any cells, rows and columns together.
    bool selectRow(int row) override {
        return Select(row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool selectColumn(int column) override {
        return Select(0, column, QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override {
        return Select(row, 0, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    bool unselectColumn(int column) override {
        return Select(0, column, QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    }

    // The grid is only ever laid out or filled anew: every cell may have changed.
    void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetChildren(); }

private:
    ScheduleGrid& Grid() const { return *static_cast<ScheduleGrid*>(object()); }
    QItemSelectionModel& Selection() const { return *Grid().selectionModel(); }

    bool Select(int row, int column, QItemSelectionModel::SelectionFlags how) {
        const QModelIndex index = Grid().model()->index(row, column);
        if (!index.isValid()) {
            return false;
        }
        Selection().select(index, how);
        return true;
    }

    void ForgetChildren() {
        for (const QAccessible::Id id : std::as_const(children_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
        children_.clear();
    }

    // The children asked for so far, by index; made on demand, as a grid may have millions.
    mutable QHash<int, QAccessible::Id> children_;
};

}  // namespace

QAccessibleInterface* ScheduleGridAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(ScheduleGrid::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new ScheduleGridAccessible(static_cast<ScheduleGrid*>(object));
    }
    return nullptr;
}

}  // namespace tavrino::ui

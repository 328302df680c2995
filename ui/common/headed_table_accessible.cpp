#include "headed_table_accessible.h"

#include <QAccessibleObject>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace tavrino::ui {

namespace {

// Marks a view that is read with its row headings, and keeps the heading of column 0.
class RowHeadingsMark final : public QObject {
    Q_OBJECT

public:
    RowHeadingsMark(QTableView& view, std::function<QString()> corner)
        : QObject(&view), corner_(std::move(corner)) {}

    QString Corner() const { return corner_ ? corner_() : QString(); }

private:
    std::function<QString()> corner_;
};

const RowHeadingsMark* MarkOf(const QTableView& view) {
    return view.findChild<RowHeadingsMark*>(QString(), Qt::FindDirectChildrenOnly);
}

// The view's cells counted as the table's children: row 0 the column headings, column 0 the row
// headings, the model's items below and right of them.
int Rows(const QTableView& view) {
    return view.model() ? view.model()->rowCount() + 1 : 1;
}

int Cols(const QTableView& view) {
    return view.model() ? view.model()->columnCount() + 1 : 1;
}

QString Text(const QTableView& view, int row, int col) {
    const QAbstractItemModel* model = view.model();
    if (row == 0 && col == 0) {
        const RowHeadingsMark* mark = MarkOf(view);
        return mark ? mark->Corner() : QString();
    }
    if (model == nullptr) {
        return {};
    }
    if (row == 0) {
        return model->headerData(col - 1, Qt::Horizontal).toString();
    }
    if (col == 0) {
        return model->headerData(row - 1, Qt::Vertical).toString();
    }
    return model->index(row - 1, col - 1).data().toString();
}

QRect GlobalRect(const QWidget& widget) {
    return widget.rect().translated(widget.mapToGlobal(QPoint(0, 0)));
}

// A cell of the view as a child of its table.
class ChildAccessible : public QAccessibleInterface {
public:
    ChildAccessible(QTableView& view, int row, int col) : view_(&view), row_(row), col_(col) {}

    QTableView* View() const { return view_; }
    int Row() const { return row_; }
    int Col() const { return col_; }

    bool isValid() const override {
        return view_ != nullptr && row_ < Rows(*view_) && col_ < Cols(*view_);
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Name && isValid() ? Text(*view_, row_, col_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Another cell of the same table; none once the view is gone.
    QAccessibleInterface* Sibling(int row, int col) const {
        QAccessibleInterface* table = parent();
        return table != nullptr ? table->child(row * Cols(*view_) + col) : nullptr;
    }

    // Hidden when the view is, or scrolled out of it.
    bool Invisible() const { return !view_->isVisible() || !GlobalRect(*view_).intersects(rect()); }

private:
    QPointer<QTableView> view_;
    int row_;
    int col_;
};

// A heading: the corner, which heads column 0, a column heading, or a row heading. A row heading
// is a cell of its row, in column 0, and heads its row, itself included.
class HeadingAccessible final : public ChildAccessible, public QAccessibleTableCellInterface {
public:
    using ChildAccessible::ChildAccessible;

    QAccessible::Role role() const override {
        return Row() == 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (isValid()) {
            state.invisible = Invisible();
            state.disabled = !View()->isEnabled();
        }
        return state;
    }

    QRect rect() const override {
        if (!isValid() || !View()->isVisible()) {
            return {};
        }
        const QHeaderView& headings = *View()->horizontalHeader();
        const QHeaderView& rowHeadings = *View()->verticalHeader();
        if (Row() == 0 && Col() == 0) {
            const QRect corner(rowHeadings.x(), headings.y(), rowHeadings.width(),
                               headings.height());
            return corner.translated(View()->mapToGlobal(QPoint(0, 0)));
        }
        if (Row() == 0) {
            const QRect heading(headings.sectionViewportPosition(Col() - 1), 0,
                                headings.sectionSize(Col() - 1), headings.height());
            return heading.translated(headings.viewport()->mapToGlobal(QPoint(0, 0)));
        }
        const QRect rowHeading(0, rowHeadings.sectionViewportPosition(Row() - 1),
                               rowHeadings.width(), rowHeadings.sectionSize(Row() - 1));
        return rowHeading.translated(rowHeadings.viewport()->mapToGlobal(QPoint(0, 0)));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface && Row() > 0
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {Sibling(0, 0)}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {const_cast<HeadingAccessible*>(this)};
    }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return Row() - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
};

// A cell of the model, headed by its row's heading and its column's.
class CellAccessible final : public ChildAccessible,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
public:
    using ChildAccessible::ChildAccessible;

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            return state;
        }
        const QModelIndex index = Index();
        const QItemSelectionModel& selection = *View()->selectionModel();
        state.invisible = Invisible();
        state.disabled = !View()->isEnabled();
        state.selected = selection.isSelected(index);
        state.focused = selection.currentIndex() == index;
        state.selectable = true;
        state.focusable = true;
        state.extSelectable = View()->selectionMode() == QAbstractItemView::ExtendedSelection;
        state.multiSelectable = View()->selectionMode() == QAbstractItemView::MultiSelection;
        return state;
    }

    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect cell = View()->visualRect(Index());
        return cell.isNull() ? cell
                             : cell.translated(View()->viewport()->mapToGlobal(QPoint(0, 0)));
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
        return isValid() && View()->selectionModel()->isSelected(Index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {Sibling(0, Col())}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {Sibling(Row(), 0)}; }
    int columnIndex() const override { return Col(); }
    int rowIndex() const override { return Row() - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override {
        if (action == toggleAction() && isValid()) {
            View()->selectionModel()->select(Index(), isSelected() ? QItemSelectionModel::Deselect
                                                                   : QItemSelectionModel::Select);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex Index() const { return View()->model()->index(Row() - 1, Col() - 1); }
};

class HeadedTableAccessible final : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit HeadedTableAccessible(QTableView* view) : QAccessibleObject(view) {}
    ~HeadedTableAccessible() override { ForgetChildren(); }
    HeadedTableAccessible(const HeadedTableAccessible&) = delete;
    HeadedTableAccessible& operator=(const HeadedTableAccessible&) = delete;

    QAccessible::Role role() const override { return QAccessible::Table; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !View().isVisible();
        state.disabled = !View().isEnabled();
        state.focusable = View().focusPolicy() != Qt::NoFocus;
        state.focused = View().hasFocus();
        return state;
    }

    QString text(QAccessible::Text type) const override {
        return type == QAccessible::Description ? View().accessibleDescription()
                                                : View().accessibleName();
    }

    QRect rect() const override { return View().isVisible() ? GlobalRect(View()) : QRect(); }

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(View().parent());
    }

    int childCount() const override { return Rows(View()) * Cols(View()); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        const auto known = children_.constFind(index);
        if (known != children_.constEnd()) {
            return QAccessible::accessibleInterface(known.value());
        }
        const int row = index / Cols(View());
        const int col = index % Cols(View());
        auto& view = const_cast<QTableView&>(View());
        QAccessibleInterface* made =
            row == 0 || col == 0
                ? static_cast<QAccessibleInterface*>(new HeadingAccessible(view, row, col))
                : new CellAccessible(view, row, col);
        children_.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const ChildAccessible*>(child);
        if (cell == nullptr || cell->View() != &View() || !cell->isValid()) {
            return -1;
        }
        return cell->Row() * Cols(View()) + cell->Col();
    }

    // A heading in the bands of the column and row headings, a cell elsewhere.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint point = View().mapFromGlobal(QPoint(x, y));
        if (!View().rect().contains(point)) {
            return nullptr;
        }
        const auto line = [this, point](const QHeaderView& header, bool inHeadingBand) {
            if (inHeadingBand) {
                return 0;
            }
            const QPoint inHeader = header.viewport()->mapFrom(&View(), point);
            const int section = header.logicalIndexAt(
                header.orientation() == Qt::Horizontal ? inHeader.x() : inHeader.y());
            return section < 0 ? -1 : section + 1;
        };
        const int col = line(*View().horizontalHeader(),
                             point.x() <= View().verticalHeader()->geometry().right());
        const int row = line(*View().verticalHeader(),
                             point.y() <= View().horizontalHeader()->geometry().bottom());
        return col < 0 || row < 0 ? nullptr : child(row * Cols(View()) + col);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : nullptr;
    }

    // The table: a row for each of the model's rows, the row headings in column 0 and the model's
    // columns after them.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    int rowCount() const override { return Rows(View()) - 1; }
    int columnCount() const override { return Cols(View()); }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
            return nullptr;
        }
        return child((row + 1) * Cols(View()) + column);
    }
    QString columnDescription(int column) const override { return Text(View(), 0, column); }
    QString rowDescription(int row) const override { return Text(View(), row + 1, 0); }

    int selectedCellCount() const override {
        return static_cast<int>(Selection().selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : Selection().selectedIndexes()) {
            cells << cellAt(index.row(), index.column() + 1);
        }
        return cells;
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        for (const QModelIndex& index : Selection().selectedColumns()) {
            columns << index.column() + 1;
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
        return column > 0 && Selection().isColumnSelected(column - 1, QModelIndex());
    }
    bool isRowSelected(int row) const override {
        return Selection().isRowSelected(row, QModelIndex());
    }
    bool selectRow(int row) override {
        return Select(row, 0, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool selectColumn(int column) override {
        return Select(0, column - 1, QItemSelectionModel::Select | QItemSelectionModel::Columns);
    }
    bool unselectRow(int row) override {
        return Select(row, 0, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    bool unselectColumn(int column) override {
        return Select(0, column - 1, QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    }

    // Rows and columns come and go, and their cells with them.
    void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetChildren(); }

private:
    const QTableView& View() const { return *static_cast<const QTableView*>(object()); }
    QItemSelectionModel& Selection() const { return *View().selectionModel(); }

    // By the model's row and column.
    bool Select(int row, int column, QItemSelectionModel::SelectionFlags how) {
        const QModelIndex index =
            View().model() != nullptr ? View().model()->index(row, column) : QModelIndex();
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

    // The children asked for so far, by index; made on demand, as a table may have millions.
    mutable QHash<int, QAccessible::Id> children_;
};

QAccessibleInterface* HeadedTableFactory(const QString&, QObject* object) {
    auto* view = qobject_cast<QTableView*>(object);
    return view != nullptr && MarkOf(*view) != nullptr ? new HeadedTableAccessible(view) : nullptr;
}

}  // namespace

void ReadRowHeadings(QTableView& view, std::function<QString()> cornerHeading) {
    // Once for the program.
    static const bool installed = [] {
        QAccessible::installFactory(&HeadedTableFactory);
        return true;
    }();
    Q_UNUSED(installed)
    new RowHeadingsMark(view, std::move(cornerHeading));
    // Qt's own interface may have been made already (an accessibility event of the view makes
    // it, setting its name for one): it gives way to this one.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&view);
    if (made != nullptr && dynamic_cast<HeadedTableAccessible*>(made) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

}  // namespace tavrino::ui

#include "headed_table_accessible.moc"

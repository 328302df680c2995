#include "long_table.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <algorithm>

namespace tavrino::ui {

RowWindowModel::RowWindowModel(QAbstractItemModel& source, QObject* parent)
    : QAbstractTableModel(parent), source_(source) {
    connect(&source_, &QAbstractItemModel::modelAboutToBeReset, this,
            &RowWindowModel::beginResetModel);
    connect(&source_, &QAbstractItemModel::modelReset, this, [this] {
        first_ = 0;
        endResetModel();
    });
}

int RowWindowModel::Shown(int first, int count) const {
    return std::clamp(source_.rowCount() - first, 0, count);
}

void RowWindowModel::SetWindow(int first, int count) {
    first = std::clamp(first, 0, std::max(0, source_.rowCount() - 1));
    const int before = Shown(first_, count_);
    const int after = Shown(first, count);
    const bool moved = first != first_;
    if (after > before) {
        beginInsertRows({}, before, after - 1);
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
    }
    first_ = first;
    count_ = count;
    if (after > before) {
        endInsertRows();
    } else if (after < before) {
        endRemoveRows();
    }
    if (moved && after > 0) {
        emit dataChanged(index(0, 0), index(after - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, after - 1);
    }
}

int RowWindowModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Shown(first_, count_);
}

int RowWindowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : source_.columnCount();
}

QVariant RowWindowModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    return source_.data(source_.index(first_ + index.row(), index.column()), role);
}

QVariant RowWindowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    return source_.headerData(orientation == Qt::Vertical ? first_ + section : section, orientation,
                              role);
}

// The view over the window: the keys that move the current row move it over the source's rows.
class LongTable::WindowView final : public QTableView {
public:
    explicit WindowView(LongTable& table) : QTableView(&table), table_(table) {}

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const int rows = table_.SourceRows();
        const bool control = modifiers & Qt::ControlModifier;
        if (rows == 0 || ((action == MoveHome || action == MoveEnd) && !control) ||
            (action != MoveUp && action != MoveDown && action != MovePageUp &&
             action != MovePageDown && action != MoveHome && action != MoveEnd)) {
            return QTableView::moveCursor(action, modifiers);
        }
        const int from = table_.current_ >= 0 ? table_.current_ : table_.FirstShown();
        int to = from;
        switch (action) {
            case MoveUp:
                to = from - 1;
                break;
            case MoveDown:
                to = from + 1;
                break;
            case MovePageUp:
                to = from - table_.pageRows_;
                break;
            case MovePageDown:
                to = from + table_.pageRows_;
                break;
            case MoveHome:
                to = 0;
                break;
            default:
                to = rows - 1;
                break;
        }
        to = std::clamp(to, 0, rows - 1);
        table_.Reveal(to);
        return model()->index(to - table_.FirstShown(), std::max(0, currentIndex().column()));
    }

    void wheelEvent(QWheelEvent* event) override {
        if (event->angleDelta().y() != 0) {
            QApplication::sendEvent(table_.scrollBar_, event);
        } else {
            QTableView::wheelEvent(event);
        }
    }

private:
    LongTable& table_;
};

LongTable::LongTable(QAbstractItemModel& source, QWidget* parent)
    : QWidget(parent), source_(source) {
    window_ = new RowWindowModel(source, this);
    view_ = new WindowView(*this);
    view_->setModel(window_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setTabKeyNavigation(false);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setWordWrap(false);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->viewport()->installEventFilter(this);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    setFocusProxy(view_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
    layout->addWidget(scrollBar_);

    connect(scrollBar_, &QScrollBar::valueChanged, this, &LongTable::ShowFrom);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!marking_) {
                    current_ = current.isValid() ? FirstShown() + current.row() : -1;
                }
            });
    connect(&source_, &QAbstractItemModel::modelReset, this, [this] {
        current_ = -1;
        scrollBar_->setValue(0);
        FitWindow();
        MeasureColumns();
    });
    FitRowHeight();
    FitWindow();
}

QTableView& LongTable::View() const {
    return *view_;
}

int LongTable::FirstShown() const {
    return window_->First();
}

int LongTable::SourceRows() const {
    return source_.rowCount();
}

bool LongTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize) {
        FitWindow();
        FitColumns();
    }
    return QWidget::eventFilter(watched, event);
}

void LongTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FitRowHeight();
        FitWindow();
        MeasureColumns();
    }
}

void LongTable::MeasureColumns() {
    // The first rows of a loan hold its largest figures.
    columnWidths_.clear();
    const QAbstractItemView& view = *view_;
    for (int col = 0; col < window_->columnCount(); ++col) {
        columnWidths_.append(
            std::max(view.sizeHintForColumn(col), view_->horizontalHeader()->sectionSizeHint(col)));
    }
    FitColumns();
}

void LongTable::FitColumns() {
    if (columnWidths_.isEmpty()) {
        return;
    }
    int needed = 0;
    for (const int width : columnWidths_) {
        needed += width;
    }
    // Room to spare is shared out; with too little, the view scrolls sideways.
    const auto columns = static_cast<int>(columnWidths_.size());
    const int spare = std::max(0, view_->viewport()->width() - needed) / columns;
    for (int col = 0; col < columns; ++col) {
        view_->horizontalHeader()->resizeSection(col, columnWidths_[col] + spare);
    }
}

void LongTable::FitRowHeight() {
    // A line of text and a little air: every row is as high, so the rows in view are counted.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() * 4 / 3);
}

void LongTable::FitWindow() {
    const int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    pageRows_ = std::max(1, view_->viewport()->height() / rowHeight);
    scrollBar_->setRange(0, std::max(0, SourceRows() - pageRows_));
    scrollBar_->setPageStep(pageRows_);
    ShowFrom(scrollBar_->value());
}

void LongTable::ShowFrom(int first) {
    // The mark stays on its source row, or leaves the view with it.
    marking_ = true;
    // One row more than fits in full view: the one cut by the bottom edge.
    window_->SetWindow(first, pageRows_ + 1);
    QItemSelectionModel& selection = *view_->selectionModel();
    const int row = current_ - FirstShown();
    if (current_ >= 0 && row >= 0 && row < window_->rowCount()) {
        selection.setCurrentIndex(window_->index(row, std::max(0, view_->currentIndex().column())),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selection.clear();
    }
    marking_ = false;
}

void LongTable::Reveal(int row) {
    if (row < scrollBar_->value()) {
        scrollBar_->setValue(row);
    } else if (row >= scrollBar_->value() + pageRows_) {
        scrollBar_->setValue(row - pageRows_ + 1);
    }
}

}  // namespace tavrino::ui

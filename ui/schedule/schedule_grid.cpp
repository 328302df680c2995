#include "schedule_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <algorithm>
#include <climits>
#include <optional>

#include "current_cell_delegate.h"
#include "fixed_cell_header.h"
#include "headed_table_accessible.h"
#include "overlay_scroll_bar.h"
#include "schedule_model.h"
#include "selected_cells_text.h"
#include "twips.h"

namespace tavrino::ui {

namespace {

const int kRowHeight = Twips(240);
// Rows and columns can be dragged down to a sliver, never to nothing, so they can be grabbed again.
const int kSmallestCell = Twips(90);

// Light grey lines between the cells that are not fixed.
class GridLineStyle final : public QProxyStyle {
public:
    GridLineStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Table_GridLineColor) {
            return static_cast<int>(qRgb(192, 192, 192));
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The fixed cell where the heading row meets column 0. A click on it selects every cell.
class CornerCell final : public QWidget {
public:
    explicit CornerCell(ScheduleGrid& grid) : QWidget(&grid), grid_(grid) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        PaintFixedCell(painter, rect(), palette(), grid_.Text(0, 0), grid_.CellAlignment(0, 0));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            grid_.selectAll();
        }
    }

private:
    ScheduleGrid& grid_;
};

// The headers let the user drag the borders between their sections; this lets the user drag the
// outer edge of the fixed cells as well: the right edge of column 0 (on the vertical header and
// the corner) and the bottom edge of the heading row (on the horizontal header and the corner).
// Every watched widget is as wide as column 0 or as high as the heading row.
class FixedEdgeDrag final : public QObject {
public:
    FixedEdgeDrag(QWidget& watched, Qt::Edges edges, ScheduleGrid& grid)
        : QObject(&watched), watched_(watched), edges_(edges), grid_(grid) {
        watched.setMouseTracking(true);
        watched.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::LeftButton) {
                    Press(mouse->position().toPoint());
                }
                return dragged_.has_value();
            }
            case QEvent::MouseMove:
                return Move(static_cast<QMouseEvent*>(event)->position().toPoint());
            case QEvent::MouseButtonRelease:
                if (dragged_) {
                    dragged_.reset();
                    return true;
                }
                return false;
            default:
                return false;
        }
    }

private:
    void Press(QPoint pos) {
        dragged_ = EdgeAt(pos);
        if (dragged_) {
            // The edge keeps its distance from the pointer.
            grabbedAt_ = *dragged_ == Qt::RightEdge ? pos.x() - watched_.width()
                                                    : pos.y() - watched_.height();
        }
    }

    bool Move(QPoint pos) {
        if (dragged_) {
            if (*dragged_ == Qt::RightEdge) {
                grid_.SetColumnWidth(0, std::max(pos.x() - grabbedAt_, kSmallestCell));
            } else {
                grid_.SetHeadingRowHeight(std::max(pos.y() - grabbedAt_, kSmallestCell));
            }
            return true;
        }
        const std::optional<Qt::Edge> edge = EdgeAt(pos);
        if (edge) {
            watched_.setCursor(*edge == Qt::RightEdge ? Qt::SplitHCursor : Qt::SplitVCursor);
            return true;
        }
        watched_.unsetCursor();
        return false;
    }

    std::optional<Qt::Edge> EdgeAt(QPoint pos) const {
        const int grip = grid_.style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, &grid_);
        if (edges_.testFlag(Qt::RightEdge) && pos.x() >= watched_.width() - grip) {
            return Qt::RightEdge;
        }
        if (edges_.testFlag(Qt::BottomEdge) && pos.y() >= watched_.height() - grip) {
            return Qt::BottomEdge;
        }
        return std::nullopt;
    }

    QWidget& watched_;
    Qt::Edges edges_;
    ScheduleGrid& grid_;
    std::optional<Qt::Edge> dragged_;
    int grabbedAt_ = 0;
};

}  // namespace

ScheduleGrid::ScheduleGrid(QWidget* parent)
    : QTableView(parent),
      model_(new ScheduleModel(this)),
      corner_(new CornerCell(*this)),
      // The designed columns fill the grid: a scroll bar beside them would hide the last digits
      // of the balances.
      scrollBar_(new OverlayScrollBar(*this)) {
    // The corner's text heads the period numbers.
    ReadRowHeadings(*this, [this] { return Text(0, 0); });
    setHorizontalHeader(new FixedCellHeader(Qt::Horizontal, this));
    setVerticalHeader(new FixedCellHeader(Qt::Vertical, this));
    setModel(model_);
    setItemDelegate(new CurrentCellDelegate(this));
    auto* lineStyle = new GridLineStyle;
    lineStyle->setParent(this);
    setStyle(lineStyle);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setWordWrap(false);

    horizontalHeader()->setMinimumSectionSize(kSmallestCell);
    verticalHeader()->setMinimumSectionSize(kSmallestCell);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    SetHeadingRowHeight(kRowHeight);
    // As designed, column 0 is as wide as the others.
    SetColumnWidth(0, horizontalHeader()->defaultSectionSize());

    new FixedEdgeDrag(*verticalHeader()->viewport(), Qt::RightEdge, *this);
    new FixedEdgeDrag(*horizontalHeader()->viewport(), Qt::BottomEdge, *this);
    new FixedEdgeDrag(*corner_, Qt::RightEdge | Qt::BottomEdge, *this);
    connect(model_, &QAbstractItemModel::modelReset, corner_, qOverload<>(&QWidget::update));

    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(QStringLiteral("&Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { CopySelection(false); });
    auto* copyWithHeadings = new QAction(QStringLiteral("Copy with &Headings"), this);
    connect(copyWithHeadings, &QAction::triggered, this, [this] { CopySelection(true); });
    addActions({copy, copyWithHeadings});
}

void ScheduleGrid::SetColumnWidth(int col, int width) {
    if (col == 0) {
        verticalHeader()->setFixedWidth(width);
        updateGeometries();
    } else {
        horizontalHeader()->resizeSection(col - 1, width);
    }
}

void ScheduleGrid::SetEveryColumnWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
    SetColumnWidth(0, width);
}

void ScheduleGrid::SetHeadingRowHeight(int height) {
    horizontalHeader()->setFixedHeight(height);
    updateGeometries();
}

int ScheduleGrid::Rows() const {
    return model_->Cells().Rows();
}

int ScheduleGrid::Cols() const {
    return model_->Cells().Cols();
}

int ScheduleGrid::ColWidth(int col) const {
    return col == 0 ? verticalHeader()->width() : horizontalHeader()->sectionSize(col - 1);
}

QString ScheduleGrid::Text(int row, int col) const {
    return model_->Cells().Text(row, col);
}

Qt::Alignment ScheduleGrid::CellAlignment(int row, int col) const {
    return model_->Cells().CellAlignment(row, col);
}

void ScheduleGrid::updateGeometries() {
    QTableView::updateGeometries();
    corner_->setGeometry(verticalHeader()->x(), horizontalHeader()->y(), verticalHeader()->width(),
                         horizontalHeader()->height());
    corner_->raise();
    scrollBar_->Place();
}

void ScheduleGrid::CopySelection(bool withHeadings) const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        return;
    }
    // The model's items lie one row below the heading row and one column right of column 0.
    std::vector<SelectedCellsText::Range> ranges;
    for (const QItemSelectionRange& range : selection) {
        ranges.push_back(
            {range.top() + 1, range.left() + 1, range.bottom() + 1, range.right() + 1});
    }
    QGuiApplication::clipboard()->setMimeData(
        new SelectedCellsText(model_->Cells(), std::move(ranges), withHeadings));
}

}  // namespace tavrino::ui

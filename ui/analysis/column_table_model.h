#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "recent_rows.h"

namespace tavrino::ui {

// A read-only table whose columns a table describes: each column's heading, the alignment of its
// cells and the text of a row's cell; each row has a heading of its own. No text is kept: a row is
// worked out from its source when a view asks for it, and the rows lately asked for are kept while
// the view asks for their cells one by one. So millions of rows cost what their source holds.
template <class Row>
class ColumnTableModel final : public QAbstractTableModel {
public:
    struct Column {
        const char* heading;
        Qt::Alignment alignment;
        QString (*text)(const Row& row);
    };

    // The rows shown: how many (no more than an int counts), row k counted from 0, and the heading
    // of row k. The functions keep what they read from.
    struct Rows {
        std::int64_t count = 0;
        std::function<Row(std::int64_t k)> row;
        std::function<QString(std::int64_t k)> heading;
    };

    explicit ColumnTableModel(std::span<const Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), columns_(columns) {}

    // Shows these rows in place of those before; Rows{} shows none, and lets go of their source.
    void SetRows(Rows rows) {
        beginResetModel();
        rows_ = std::move(rows);
        recent_.Clear();
        endResetModel();
    }

    // How many rows have been worked out since the rows were set: only those a view has shown.
    std::int64_t RowsWorkedOut() const { return recent_.WorkedOut(); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.count);
    }

    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
            return {};
        }
        const Column& column = columns_[static_cast<std::size_t>(index.column())];
        if (role == Qt::TextAlignmentRole) {
            return static_cast<int>(column.alignment);
        }
        if (role != Qt::DisplayRole) {
            return {};
        }
        return column.text(
            recent_.Get(index.row(), [this](std::int64_t k) { return rows_.row(k); }));
    }

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override {
        if (role != Qt::DisplayRole || section < 0) {
            return {};
        }
        if (orientation == Qt::Horizontal) {
            return section < columnCount()
                       ? QString(columns_[static_cast<std::size_t>(section)].heading)
                       : QVariant();
        }
        return section < rowCount() ? rows_.heading(section) : QVariant();
    }

private:
    std::span<const Column> columns_;
    Rows rows_;
    mutable RecentRows<Row> recent_;
};

}  // namespace tavrino::ui

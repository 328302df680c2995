#include "entry_table.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tavrino::ui {

EntryTable::EntryTable(const QString& caption, const QStringList& headings,
                       const QString& addCaption, const QString& removeCaption, QWidget* parent)
    : QWidget(parent) {
    auto* label = new QLabel(caption, this);
    table_ = new QTableWidget(0, static_cast<int>(headings.size()), this);
    table_->setHorizontalHeaderLabels(headings);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->hide();
    table_->setTabKeyNavigation(false);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    table_->setAccessibleName(QString(caption).remove('&'));
    label->setBuddy(table_);
    add_ = new QPushButton(addCaption, this);
    remove_ = new QPushButton(removeCaption, this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_);
    buttons->addWidget(remove_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(table_);
    layout->addLayout(buttons);

    connect(table_, &QTableWidget::itemChanged, this, &EntryTable::changed);
    connect(add_, &QPushButton::clicked, this, &EntryTable::AddRow);
    connect(remove_, &QPushButton::clicked, this, &EntryTable::RemoveCurrentRow);
}

int EntryTable::RowCount() const {
    return table_->rowCount();
}

QString EntryTable::Text(int row, int col) const {
    const QTableWidgetItem* item = table_->item(row, col);
    return item ? item->text().trimmed() : QString();
}

bool EntryTable::RowIsEmpty(int row) const {
    for (int col = 0; col < table_->columnCount(); ++col) {
        if (!Text(row, col).isEmpty()) {
            return false;
        }
    }
    return true;
}

void EntryTable::SetRows(const QList<QStringList>& rows) {
    const QSignalBlocker blocker(table_);
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        for (int col = 0; col < table_->columnCount(); ++col) {
            table_->setItem(row, col, new QTableWidgetItem(rows[row].value(col)));
        }
    }
}

void EntryTable::MarkCell(int row, int col, const QString& reason) {
    ClearMark();
    // The mark is no entry: the table announces no change.
    const QSignalBlocker blocker(table_);
    QTableWidgetItem* item = table_->item(row, col);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        table_->setItem(row, col, item);
    }
    item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, table_));
    item->setToolTip(reason);
    item->setData(Qt::AccessibleDescriptionRole, reason);
}

void EntryTable::ClearMark() {
    const QSignalBlocker blocker(table_);
    for (int row = 0; row < table_->rowCount(); ++row) {
        for (int col = 0; col < table_->columnCount(); ++col) {
            if (QTableWidgetItem* item = table_->item(row, col); item && !item->icon().isNull()) {
                item->setIcon({});
                item->setToolTip({});
                item->setData(Qt::AccessibleDescriptionRole, {});
            }
        }
    }
}

void EntryTable::AddRow() {
    // An empty row changes no entry: nothing to announce until a cell is typed in.
    const int row = table_->rowCount();
    table_->insertRow(row);
    table_->setCurrentCell(row, 0);
    table_->setFocus();
    table_->edit(table_->currentIndex());
}

void EntryTable::RemoveCurrentRow() {
    const int row = table_->currentRow();
    if (row < 0) {
        return;
    }
    const bool wasEntry = !RowIsEmpty(row);
    table_->removeRow(row);
    table_->setFocus();
    if (wasEntry) {
        emit changed();
    }
}

}  // namespace tavrino::ui

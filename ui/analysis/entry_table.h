#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QTableWidget;

namespace tavrino::ui {

// A small table the user fills in: a caption naming it (its access key reaches the table), cells
// typed in, and buttons that add a row at the end and remove the current one. Tab leaves the table
// rather than moving between its cells.
class EntryTable final : public QWidget {
    Q_OBJECT

public:
    EntryTable(const QString& caption, const QStringList& headings, const QString& addCaption,
               const QString& removeCaption, QWidget* parent = nullptr);

    int RowCount() const;
    // The text of a cell without blanks around it; empty for a cell never typed in.
    QString Text(int row, int col) const;
    // True when every cell of the row is empty: such a row is not an entry yet.
    bool RowIsEmpty(int row) const;
    // Puts these rows of cell texts in place of those there are, announcing no change.
    void SetRows(const QList<QStringList>& rows);

    // Marks the cell with a warning sign, its tooltip saying why, in place of any cell marked.
    void MarkCell(int row, int col, const QString& reason);
    void ClearMark();

    QTableWidget& Table() const { return *table_; }
    QPushButton& AddButton() const { return *add_; }
    QPushButton& RemoveButton() const { return *remove_; }

signals:
    // An entry was typed, changed or removed.
    void changed();

private:
    void AddRow();
    void RemoveCurrentRow();

    QTableWidget* table_;
    QPushButton* add_;
    QPushButton* remove_;
};

}  // namespace tavrino::ui

#pragma once

#include <QList>
#include <vector>

#include "comparison_table.h"
#include "loan_document.h"
#include "secondary_window.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tavrino::ui {

class LineChart;

// Compare Loans: the document's loan and the loans it keeps for comparison side by side, in a
// table of their terms and figures and a chart of their balances over time, or of what each costs
// if repaid (chosen by the Chart box); printed and saved as PDF or CSV. The document's loan is
// taken when the window opens and on "Refresh from Main Window"; the other columns follow the kept
// loans as they are added and removed.
class LoanComparisonWindow final : public SecondaryWindow {
    Q_OBJECT

public:
    // `document` must outlive the window. It belongs to `owner` (if any), closes with it and stays
    // above it. Closing the window discards it.
    explicit LoanComparisonWindow(LoanDocument& document, QWidget* owner = nullptr);

    // Takes the document's loan again and compares anew.
    void Refresh();

    QTableWidget& Table() const { return *table_; }
    LineChart& Chart() const { return *chart_; }
    const std::vector<ComparisonColumn>& Columns() const { return columns_; }

private:
    void Build();
    void LayOut();
    void Connect();
    void Compare();
    void AddLoanFile();
    void RemoveLoan();
    void EnableButtons();
    // The chart the Chart box chooses, of the loans compared.
    void ShowChart();
    // The index among the kept loans of the loan in the selected column; -1 for none.
    qsizetype KeptLoanOfCurrentColumn() const;
    // Print, Save as PDF... and Save as CSV...: the table as it stands.
    void Print();
    void SavePdf();
    void SaveCsv();

    LoanDocument& document_;
    ComparedLoan currentLoan_;
    QString currentProblem_;  // why the main window's loan could not be taken
    std::vector<ComparisonColumn> columns_;
    QList<qsizetype> keptOfColumn_;  // each column's index among the kept loans; -1 for none
    QLabel* hint_;
    QTableWidget* table_;
    LineChart* chart_;
    QLabel* chartLabel_;
    QComboBox* chartKind_;  // the balance, or the cost if repaid
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* refresh_;
    QPushButton* print_;
    QPushButton* savePdf_;
    QPushButton* saveCsv_;
    QPushButton* close_;
};

// Opens the comparison window of `owner`, or brings the one it has to the front with the
// document's loan taken again. Returns the window shown.
LoanComparisonWindow* ShowLoanComparison(QWidget* owner, LoanDocument& document);

}  // namespace tavrino::ui

#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "compared_loans.h"
#include "comparison_table.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tavrino::ui {

class LineChart;

// The loan of the main window as it is now; fails with LoanError when it cannot be had (its Loan
// Analysis inputs cannot be read).
using CurrentLoanSource = std::function<files::LoanFile()>;

// Compare Loans: the main window's loan and the loans kept for comparison side by side, in a
// table of their terms and figures and a chart of their balances over time; printed and saved
// as PDF or CSV. The main window's loan is taken when the window opens and on "Refresh from main
// window"; the other columns follow the kept loans as they are added and removed.
class LoanComparisonWindow final : public QWidget {
    Q_OBJECT

public:
    // `loans` and the source must outlive the window. It belongs to `owner` (if any), closes with
    // it and stays above it. Closing the window discards it.
    LoanComparisonWindow(ComparedLoans& loans, CurrentLoanSource current, QWidget* owner = nullptr);

    // Takes the main window's loan again and compares anew.
    void Refresh();

    QTableWidget& Table() const { return *table_; }
    LineChart& Chart() const { return *chart_; }
    const std::vector<ComparisonColumn>& Columns() const { return columns_; }

private:
    void Compare();
    void AddLoanFile();
    void RemoveLoan();
    void EnableButtons();

    ComparedLoans& loans_;
    CurrentLoanSource current_;
    ComparedLoan currentLoan_;
    QString currentProblem_;  // why the main window's loan could not be taken
    std::vector<ComparisonColumn> columns_;
    QLabel* hint_;
    QTableWidget* table_;
    LineChart* chart_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* refresh_;
    QPushButton* print_;
    QPushButton* savePdf_;
    QPushButton* saveCsv_;
    QPushButton* close_;
};

// Opens the comparison window of `owner`, or brings the one it has to the front with the main
// window's loan taken again. Returns the window shown.
LoanComparisonWindow* ShowLoanComparison(QWidget* owner, ComparedLoans& loans,
                                         CurrentLoanSource current);

}  // namespace tavrino::ui

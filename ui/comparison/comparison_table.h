#pragma once

#include <QList>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

#include "compared_costs.h"
#include "compared_loans.h"
#include "line_chart.h"
#include "loan_comparison.h"
#include "titled_table.h"

namespace tavrino::ui {

// One column of a comparison: a loan and its figures, or the reason it has none.
struct ComparisonColumn {
    QString name;
    std::optional<files::LoanFile> loan;  // none when the loan itself could not be had
    std::optional<ComparisonFigures> figures;
    QString problem;                                      // why there are no figures
    std::optional<AnalysisInputs> inputs = std::nullopt;  // those the figures are worked out under
    std::optional<ComparedCosts> costs = std::nullopt;    // see AddCosts
};

// Works out the figures of a loan: under its Loan Analysis inputs where it has them, and
// otherwise under PlainInputs from `plainFirstDate`, so that its figures are those of its own
// amortization schedule. A loan that cannot be analysed keeps the reason in its column.
ComparisonColumn CompareLoan(const ComparedLoan& loan, std::chrono::year_month_day plainFirstDate);

// How the table's figures are written: as the windows show them (the regional number format and
// short dates), or plain for a spreadsheet ("." and no grouping, dates as YYYY-MM-DD).
enum class ComparisonText { Regional, Plain };

// The comparison as a table: a heading row of the loans' names, then the loans' terms, their
// figures, and each figure less that of the first loan; where the loans have costs (AddCosts),
// the costs paid up front, the amount financed, the APR (US), the APRC (EU), and the break-even
// against the first loan: the first period from which this loan's cost if repaid then (costs paid
// up front, payments so far and the balance owed) stays at or below the first loan's, or "never"
// within its term. A row at the end says why a loan has no figures, when one has none.
print::TitledTable ComparisonTable(const std::vector<ComparisonColumn>& columns,
                                   ComparisonText style);

// The balance of each loan over time, a line for each; a line that another one before it covers
// exactly says so in its name.
QList<ChartLine> BalanceLines(const std::vector<ComparisonColumn>& columns);

// The cost of a loan if repaid at each period of its balance curve (costs paid up front, payments
// so far and the balance owed, as break-even counts it); none for a loan without cost figures.
std::vector<BalancePoint> RepaymentCostCurve(const ComparisonColumn& column);

// That cost of each loan that has cost figures over time, a line for each, named as BalanceLines
// names them: where two lines cross, a loan becomes the cheaper one to have taken.
QList<ChartLine> RepaymentCostLines(const std::vector<ComparisonColumn>& columns);

}  // namespace tavrino::ui

#include "compared_costs.h"

#include <algorithm>

#include "analysis_entries.h"
#include "comparison_table.h"
#include "loan_comparison.h"
#include "loan_error.h"

namespace tavrino::ui {

namespace {

// The loan's costs; the extra payments are left out of their figures.
ComparedCosts CostsOf(const files::LoanFile& file, const AnalysisInputs& inputs) {
    ComparedCosts costs;
    const LoanState loan = files::LoanStateOf(file);
    const LoanCosts given =
        file.analysis && file.analysis->costs ? *file.analysis->costs : LoanCosts{};
    try {
        costs.schedule = AnalysisSchedule::Build(loan, inputs);
        const AnalysisInputs withoutExtras = WithoutExtras(inputs);
        costs.figures = withoutExtras == inputs
                            ? CostFiguresOf(loan, inputs, *costs.schedule, given)
                            : CostFiguresOf(loan, withoutExtras,
                                            AnalysisSchedule::Build(loan, withoutExtras), given);
    } catch (const LoanError& error) {
        costs.problem = QString::fromStdString(error.what());
    }
    return costs;
}

}  // namespace

void AddCosts(std::vector<ComparisonColumn>& columns) {
    const bool anyCosts = std::any_of(columns.begin(), columns.end(), [](const auto& column) {
        return column.loan && column.loan->analysis && column.loan->analysis->costs;
    });
    if (!anyCosts) {
        return;
    }
    for (ComparisonColumn& column : columns) {
        if (column.figures && column.inputs) {
            column.costs = CostsOf(*column.loan, *column.inputs);
        }
    }
}

}  // namespace tavrino::ui

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "analysis_schedule.h"
#include "loan_costs.h"

namespace tavrino::ui {

struct ComparisonColumn;

// What a compared loan costs: its cost figures (none, with the reason, for costs that give none)
// and its schedule as compared, which break-even reads.
struct ComparedCosts {
    std::optional<AnalysisSchedule> schedule;
    std::optional<CostFigures> figures;
    QString problem;
};

// When any loan of the comparison has costs, works out the costs of every loan that has figures,
// a loan without costs as one that has none to pay; otherwise leaves the columns as they are.
void AddCosts(std::vector<ComparisonColumn>& columns);

}  // namespace tavrino::ui

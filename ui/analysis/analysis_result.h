#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "analysis_inputs.h"
#include "line_chart.h"
#include "loan_analysis.h"
#include "loan_costs.h"
#include "work_control.h"

namespace tavrino::ui {

// All the window shows of an analysis: the loan and the inputs analysed, the engine's figures, the
// lines of its charts, and the loan's costs with their figures when they are asked for.
struct AnalysisResult {
    LoanState loan;
    AnalysisInputs inputs;
    LoanAnalysis analysis;
    QList<ChartLine> balanceLines;  // the balance with extras, and without them if there are any
    QList<ChartLine> yearLines;     // interest and principal per year
    // What the two charts show, in words.
    QString balanceText;
    QString yearText;
    std::optional<LoanCosts> costs;
    std::optional<CostFigures> costFigures;  // or, for costs that give none,
    QString costError;                       // why, in words for the user
};

// Analyses the loan, draws up its chart lines and works out the figures of its costs: the whole
// work of one analysis, for whichever thread runs it. Fails as AnalyzeLoan does; costs that give
// no figures leave the rest of the analysis standing.
AnalysisResult Analysed(const LoanState& loan, const AnalysisInputs& inputs,
                        const std::optional<LoanCosts>& costs, const WorkControl& control = {});

// Most points of the chart of the years. A longer loan's years are drawn in stretches of several
// years, each at the average of its years.
inline constexpr std::int64_t kYearChartPoints = 400;

}  // namespace tavrino::ui

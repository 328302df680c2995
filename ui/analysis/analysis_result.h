#pragma once

#include <QList>

#include "analysis_inputs.h"
#include "build_control.h"
#include "line_chart.h"
#include "loan_analysis.h"

namespace tavrino::ui {

// All the window shows of an analysis: the loan and the inputs analysed, the engine's figures, and
// the lines of its charts.
struct AnalysisResult {
    LoanState loan;
    AnalysisInputs inputs;
    LoanAnalysis analysis;
    QList<ChartLine> balanceLines;  // the balance with extras, and without them if there are any
    QList<ChartLine> yearLines;     // interest and principal per year
    // What the two charts show, in words.
    QString balanceText;
    QString yearText;
};

// Analyses the loan and draws up its chart lines: the whole work of one analysis, for whichever
// thread runs it. Fails as AnalyzeLoan does.
AnalysisResult Analysed(const LoanState& loan, const AnalysisInputs& inputs,
                        const BuildControl& control = {});

// Most points of the chart of the years. A longer loan's years are drawn in stretches of several
// years, each at the average of its years.
inline constexpr std::int64_t kYearChartPoints = 400;

}  // namespace tavrino::ui

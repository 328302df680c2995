#pragma once

#include "analysis_result.h"

class QWidget;

namespace tavrino::ui {

// The files the Loan Analysis is exported as: the schedule or the yearly summary as CSV, or the
// summary, the charts, the years and the schedule as one PDF; and, when the costs have figures,
// the cost of the loan as CSV.
enum class AnalysisFile { ScheduleCsv, YearsCsv, Pdf, CostsCsv };

// Export...: asks, in a file dialog over `parent`, for a file of one of the kinds, `preselected`
// offered first, and writes it whole or not at all with the busy cursor showing. A failure shows a
// message naming the file and the reason and leaves no file of its own. The CSV files hold the
// engine's figures as the command line writes them; the PDF's numbers are in the regional format.
void ExportAnalysisCommand(QWidget* parent, const AnalysisResult& result, AnalysisFile preselected);

}  // namespace tavrino::ui

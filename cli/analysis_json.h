#pragma once

#include <string>

#include "analysis_inputs.h"
#include "loan_analysis.h"

namespace tavrino::cli {

// The analysis as a JSON object, written to stand as the value of a member of the result's object:
// the first payment date and whole cents, which the command line may have taken by default, then
// the summary's figures: payoff_date, payments, total_paid, total_interest, total_extra,
// periods_saved, time_saved_months, time_saved_days and interest_saved. Numbers are in the
// shortest text that reads back as the same double, dates YYYY-MM-DD.
std::string AnalysisJson(const AnalysisInputs& inputs, const AnalysisSummary& summary);

}  // namespace tavrino::cli

#pragma once

#include "analysis_inputs.h"
#include "json_writer.h"
#include "loan_analysis.h"

namespace tavrino::cli {

// The analysis as members of the object `json` is writing: the first payment date and whole
// cents, which the command line may have taken by default, then the summary's figures:
// payoff_date, payments, total_paid, total_interest, total_extra, periods_saved,
// time_saved_months, time_saved_days and interest_saved. Dates are YYYY-MM-DD.
void WriteAnalysisJson(JsonWriter& json, const AnalysisInputs& inputs,
                       const AnalysisSummary& summary);

}  // namespace tavrino::cli

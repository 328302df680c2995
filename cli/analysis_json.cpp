#include "analysis_json.h"

#include "iso_date.h"

namespace tavrino::cli {

void WriteAnalysisJson(JsonWriter& json, const AnalysisInputs& inputs,
                       const AnalysisSummary& summary) {
    json.Text("first_date", IsoDate(std::chrono::sys_days{inputs.firstPaymentDate}));
    json.Boolean("whole_cents", inputs.wholeCents);
    json.Text("payoff_date", IsoDate(summary.payoffDate));
    json.Number("payments", static_cast<double>(summary.payments));
    json.Number("total_paid", summary.totalPaid);
    json.Number("total_interest", summary.totalInterest);
    json.Number("total_extra", summary.totalExtra);
    json.Number("periods_saved", static_cast<double>(summary.periodsSaved));
    json.Number("time_saved_months", static_cast<double>(summary.timeSaved.months));
    json.Number("time_saved_days", static_cast<double>(summary.timeSaved.days));
    json.Number("interest_saved", summary.interestSaved);
    json.Number("periods_left_of_term", static_cast<double>(summary.periodsLeftOfTerm));
}

}  // namespace tavrino::cli

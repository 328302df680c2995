#include "analysis_json.h"

#include <string_view>

#include "command_numbers.h"
#include "iso_date.h"

namespace tavrino::cli {

std::string AnalysisJson(const AnalysisInputs& inputs, const AnalysisSummary& summary) {
    std::string json = "{";
    const auto member = [&json](std::string_view name) {
        json += json.size() > 1 ? ",\n    \"" : "\n    \"";
        json += name;
        json += "\": ";
    };
    const auto text = [&](std::string_view name, const std::string& value) {
        member(name);
        json += '"' + value + '"';
    };
    const auto number = [&](std::string_view name, double value) {
        member(name);
        AppendShortest(json, value);
    };
    text("first_date", IsoDate(std::chrono::sys_days{inputs.firstPaymentDate}));
    member("whole_cents");
    json += inputs.wholeCents ? "true" : "false";
    text("payoff_date", IsoDate(summary.payoffDate));
    number("payments", static_cast<double>(summary.payments));
    number("total_paid", summary.totalPaid);
    number("total_interest", summary.totalInterest);
    number("total_extra", summary.totalExtra);
    number("periods_saved", static_cast<double>(summary.periodsSaved));
    number("time_saved_months", static_cast<double>(summary.timeSaved.months));
    number("time_saved_days", static_cast<double>(summary.timeSaved.days));
    number("interest_saved", summary.interestSaved);
    number("periods_left_of_term", static_cast<double>(summary.periodsLeftOfTerm));
    json += "\n  }";
    return json;
}

}  // namespace tavrino::cli

#pragma once

#include <string_view>

#include "loan_state.h"
#include "number_text.h"
#include "printer_facility.h"
#include "report.h"

namespace tavrino::print {

// The lines of the results report.
inline constexpr int kResultsReportLines = 12;

// Writes the lines of the results report, a one-page summary of the loan state, to `out`, with
// numbers in `format` and the publisher's site name in the title. It does not end the document.
// Fails with PrintError from the facility or LoanError for a total beyond the range of a double;
// the lines written before stay written.
void WriteResultsReport(PrinterFacility& out, const LoanState& state, const NumberFormat& format,
                        std::string_view publisherName);

// The results report of `state` in `style`.
Report ResultsReport(const LoanState& state, const ReportStyle& style);

}  // namespace tavrino::print

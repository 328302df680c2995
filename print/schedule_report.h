#pragma once

#include <cstdint>
#include <string_view>

#include "loan_state.h"
#include "number_text.h"
#include "printer_facility.h"
#include "report.h"

namespace tavrino::print {

// Writes the lines of the schedule report to `out`, with numbers in `format` and the publisher's
// site name in the title: the title, the column headings, schedule rows 1 to n + 1 for the n of
// the state, and the end line. It does not end the document. Rows are read one at a time, so a long
// schedule streams through. Fails with PrintError from the facility or LoanError at the first row
// the schedule does not hold; the lines written before stay written.
// The lines the schedule report writes for the state's n when the schedule holds its rows: the
// heading, the rows and the end.
std::int64_t ScheduleReportLines(const LoanState& state);

void WriteScheduleReport(PrinterFacility& out, const LoanState& state, const NumberFormat& format,
                         std::string_view publisherName);

// The schedule report of `state` in `style`.
Report ScheduleReport(const LoanState& state, const ReportStyle& style);

}  // namespace tavrino::print

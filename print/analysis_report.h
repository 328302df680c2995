#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "analysis_inputs.h"
#include "iso_date.h"
#include "loan_analysis.h"
#include "loan_state.h"
#include "number_text.h"
#include "payment_calendar.h"
#include "printer_facility.h"
#include "report.h"

namespace tavrino::print {

// The Loan Analysis as printed reports, with numbers in `format`, dates as `date` writes them
// (YYYY-MM-DD unless told), and the publisher's site name in each title. A table's headings head
// each of its pages. None ends the document. Each fails with PrintError from the facility; the
// lines written before stay written.

// The summary: the loan, the analysis inputs, and what the analysis says: when the loan is paid
// off, how many payments, what is paid, and what the extras save against the loan without them.
void WriteAnalysisSummaryReport(PrinterFacility& out, const LoanState& loan,
                                const AnalysisInputs& inputs, const LoanAnalysis& analysis,
                                const NumberFormat& format, std::string_view publisherName,
                                const DateWriter& date = IsoDate);

// The years as a table: for each calendar year the payments that fall in it, what they pay and the
// balance at its end, then the totals.
void WriteYearlySummaryReport(PrinterFacility& out, const LoanAnalysis& analysis,
                              const NumberFormat& format, std::string_view publisherName);

// The schedule as a table: period, date, payment, extra, interest, principal and balance of each
// payment, then the totals. Rows are worked out one at a time as they are written, and the
// columns are measured from the totals, so ten million rows stream through.
void WriteAnalysisScheduleReport(PrinterFacility& out, const LoanAnalysis& analysis,
                                 const NumberFormat& format, std::string_view publisherName,
                                 const DateWriter& date = IsoDate);

// The three reports above in `style`, dates as it writes them.
Report AnalysisSummaryReport(const LoanState& loan, const AnalysisInputs& inputs,
                             const LoanAnalysis& analysis, const ReportStyle& style);
Report YearlySummaryReport(const LoanAnalysis& analysis, const ReportStyle& style);
Report AnalysisScheduleReport(const LoanAnalysis& analysis, const ReportStyle& style);

// A count grouped by thousands: 1,234; 0.
std::string CountText(std::int64_t count, const NumberFormat& format);

// A stretch of time in words: "2 years, 5 months, 3 days"; "none" for no time at all; a negative
// time (both parts of one sign) as the time a loan runs longer: "14 days longer".
std::string DurationText(const MonthsAndDays& time, const NumberFormat& format);

// What the summary says of a loan that rounding to whole cents repays before its term; empty when
// it runs its term.
std::string TermNote(const AnalysisSummary& summary, const NumberFormat& format);

}  // namespace tavrino::print

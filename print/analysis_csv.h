#pragma once

#include <QIODevice>

#include "analysis_schedule.h"
#include "loan_analysis.h"
#include "work_control.h"

namespace tavrino::print {

// The figures of a Loan Analysis as CSV (see CsvWriter) that any spreadsheet reads, as the
// schedule's CSV writes them: amounts with "." and no grouping (99900.45, .50), dates as
// YYYY-MM-DD, whatever the regional settings. The figures are the engine's, not the window's texts,
// so a file written from the window and one written by the command line from the same inputs are
// the same bytes. Each file ends with a totals row labelled "Total", whose balance is empty; in
// whole cents the rows add up to it exactly.
//
// Each fails with std::runtime_error when `out` fails. `control` is stepped at each row written
// (the totals row included); when it says stop, the writing ends there with WorkStopped. Rows are
// worked out one at a time, so memory stays flat however long the schedule.

// "Period,Date,Total Payment,Extra,Interest,Principal,Balance", then one row per payment; the
// total payment holds the extra.
void WriteAnalysisScheduleCsv(QIODevice& out, const AnalysisSchedule& schedule,
                              const WorkControl& control = {});

// "Year,Payments,Paid,Interest,Principal,Balance at year end", then one row per calendar year:
// how many payments fall in it, what they pay, and the balance after the year's last payment.
void WriteYearlySummaryCsv(QIODevice& out, const LoanAnalysis& analysis,
                           const WorkControl& control = {});

}  // namespace tavrino::print

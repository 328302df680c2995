#include "analysis_csv.h"

#include <charconv>
#include <initializer_list>

#include "csv_writer.h"
#include "file_output.h"
#include "iso_date.h"
#include "plain_money.h"

namespace tavrino::print {

namespace {

// Written out in pieces of about this size, so memory stays flat however long the file.
constexpr std::size_t kPieceBytes = 1 << 20;

void WriteHeadings(CsvWriter& csv, std::initializer_list<const char*> headings) {
    for (const char* heading : headings) {
        csv.Field(heading);
    }
    csv.EndRow();
}

void WriteCount(CsvWriter& csv, std::int64_t count) {
    char text[24];
    csv.UnquotedField().append(text, std::to_chars(text, text + sizeof text, count).ptr);
}

void WriteAmounts(CsvWriter& csv, std::initializer_list<double> amounts) {
    for (const double amount : amounts) {
        AppendPlainMoney(csv.UnquotedField(), amount);
    }
}

// Ends the row, passes a full piece on to `out`, and steps `control`.
void EndRow(CsvWriter& csv, QIODevice& out, std::int64_t rowsDone, std::int64_t rows,
            const WorkControl& control) {
    csv.EndRow();
    if (csv.Text().size() >= kPieceBytes) {
        files::WriteBytes(out, csv.Text());
        csv.Clear();
    }
    control.Step(static_cast<double>(rowsDone) / static_cast<double>(rows));
}

}  // namespace

void WriteAnalysisScheduleCsv(QIODevice& out, const AnalysisSchedule& schedule,
                              const WorkControl& control) {
    CsvWriter csv;
    WriteHeadings(csv,
                  {"Period", "Date", "Total Payment", "Extra", "Interest", "Principal", "Balance"});
    const std::int64_t rows = schedule.RowCount();
    for (std::int64_t k = 1; k <= rows; ++k) {
        const AnalysisRow row = schedule.Row(k);
        WriteCount(csv, k);
        AppendIsoDate(csv.UnquotedField(), row.date);
        WriteAmounts(csv, {row.payment, row.extra, row.interest, row.principal, row.balance});
        EndRow(csv, out, k, rows + 1, control);
    }
    const AnalysisTotals& totals = schedule.Totals();
    csv.Field("Total");
    csv.UnquotedField();  // no date
    WriteAmounts(csv, {totals.paid, totals.extra, totals.interest, totals.principal});
    csv.UnquotedField();  // no balance
    EndRow(csv, out, rows + 1, rows + 1, control);
    files::WriteBytes(out, csv.Text());
}

void WriteYearlySummaryCsv(QIODevice& out, const LoanAnalysis& analysis,
                           const WorkControl& control) {
    const YearlySummary& years = analysis.years;
    CsvWriter csv;
    WriteHeadings(csv,
                  {"Year", "Payments", "Paid", "Interest", "Principal", "Balance at year end"});
    const std::int64_t count = years.YearCount();
    for (std::int64_t index = 0; index < count; ++index) {
        const YearTotals year = years.Year(index);
        WriteCount(csv, year.year);
        WriteCount(csv, year.totals.payments);
        WriteAmounts(csv, {year.totals.paid, year.totals.interest, year.totals.principal,
                           year.totals.balance});
        EndRow(csv, out, index + 1, count + 1, control);
    }
    const AnalysisTotals& totals = analysis.schedule.Totals();
    csv.Field("Total");
    WriteCount(csv, totals.payments);
    WriteAmounts(csv, {totals.paid, totals.interest, totals.principal});
    csv.UnquotedField();  // no balance
    EndRow(csv, out, count + 1, count + 1, control);
    files::WriteBytes(out, csv.Text());
}

}  // namespace tavrino::print

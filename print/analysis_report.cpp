#include "analysis_report.h"

#include <algorithm>
#include <vector>

#include "iso_date.h"
#include "line_width_meter.h"
#include "payment_terms.h"
#include "print_line.h"
#include "text_table.h"

namespace tavrino::print {

namespace {

// Where the values of the summary stand, as in the results report: zone 5.
constexpr int kValueColumn = 4 * kZoneWidth;

std::string Money(double amount, const NumberFormat& format) {
    return PictureText(amount, MoneyPicture, format);
}

std::string Period(std::int64_t period, const NumberFormat& format) {
    return PictureText(static_cast<double>(period), CountPicture, format);
}

std::string Counted(std::int64_t count, const char* one, const char* many,
                    const NumberFormat& format) {
    return CountText(count, format) + ' ' + (count == 1 ? one : many);
}

void WriteTitle(PrinterFacility& out, std::string_view title, std::string_view publisherName) {
    out.EndLine();
    out.ZoneAdvance();
    out.WriteItem(std::string(title) + " - " + std::string(publisherName));
    out.EndLine();
    out.EndLine();
}

// A line with its label in zone 2 and its value in zone 5, or right after a longer label.
void WriteLabelled(PrinterFacility& out, std::string_view label, std::string_view value) {
    out.ZoneAdvance();
    out.WriteItem(label);
    for (int column = kZoneWidth + PrintLine::Width(label); column < kValueColumn;
         column = (column / kZoneWidth + 1) * kZoneWidth) {
        out.ZoneAdvance();
    }
    out.WriteItem(value);
    out.EndLine();
}

void WriteLoanLines(PrinterFacility& out, const LoanState& loan, const NumberFormat& format) {
    std::string periodName(loan.PeriodName.View());
    periodName.erase(periodName.find_last_not_of(' ') + 1);
    WriteLabelled(out, "Present loan balance:", Money(loan.PV, format));
    WriteLabelled(out, "Periodic payment:", Money(loan.pmt, format));
    WriteLabelled(out, "Total duration:", Period(loan.n, format) + ' ' + periodName);
    WriteLabelled(out, "Payments are made:", TimingWords(loan.UpFront == 1));
    WriteLabelled(out,
                  "Annual nominal interest rate:", PictureText(loan.i, RatePicture, format) + " %");
    WriteLabelled(out, "Future balance of loan:", Money(loan.FV, format));
}

template <class Entry, class Number>
std::vector<Entry> ByPeriod(std::vector<Entry> entries, Number Entry::*period) {
    std::stable_sort(entries.begin(), entries.end(),
                     [period](const Entry& a, const Entry& b) { return a.*period < b.*period; });
    return entries;
}

void WriteInputLines(PrinterFacility& out, const AnalysisInputs& inputs, const NumberFormat& format,
                     const DateWriter& date) {
    WriteLabelled(out, "First payment:", date(std::chrono::sys_days{inputs.firstPaymentDate}));
    WriteLabelled(out, "Extra every period:",
                  inputs.extraPayment == 0 ? std::string("none")
                                           : Money(inputs.extraPayment, format) + " from period " +
                                                 Period(inputs.extraFromPeriod, format));
    for (const OneOffExtra& oneOff : ByPeriod(inputs.oneOffExtras, &OneOffExtra::period)) {
        WriteLabelled(out, "One-off extra payment:",
                      Money(oneOff.amount, format) + " in period " + Period(oneOff.period, format));
    }
    for (const RateChange& change : ByPeriod(inputs.rateChanges, &RateChange::fromPeriod)) {
        WriteLabelled(out, "Rate change:",
                      PictureText(change.annualRate, RatePicture, format) + " % from period " +
                          Period(change.fromPeriod, format));
    }
    WriteLabelled(out, "Whole cents:", inputs.wholeCents ? "yes" : "no");
}

void WriteSummaryLines(PrinterFacility& out, const AnalysisSummary& summary,
                       const NumberFormat& format, const DateWriter& date) {
    WriteLabelled(out, "Paid off on:", date(summary.payoffDate));
    WriteLabelled(out, "Number of payments:", CountText(summary.payments, format));
    WriteLabelled(out, "Total paid:", Money(summary.totalPaid, format));
    WriteLabelled(out, "Total interest:", Money(summary.totalInterest, format));
    WriteLabelled(out, "Extra paid:", Money(summary.totalExtra, format));
    out.EndLine();
    WriteLabelled(out, "Against the loan without extra payments:", "");
    WriteLabelled(out, "Periods saved:", CountText(summary.periodsSaved, format));
    WriteLabelled(out, "Time saved:", DurationText(summary.timeSaved, format));
    WriteLabelled(out, "Interest saved:", Money(summary.interestSaved, format));
    if (const std::string note = TermNote(summary, format); !note.empty()) {
        out.EndLine();
        WriteLabelled(out, "Note:", note);
    }
}

// The lines of a table report besides its rows: the title's three, the headings and the end's two.
constexpr std::int64_t kTableFrameLines = 6;

// A table report: the title, the headings, the rows `writeRows` writes, the end line. The
// table's columns and the document's width are measured on the headings and the `widest` rows.
template <class WriteRows>
void WriteTableReport(PrinterFacility& out, std::string_view title, std::string_view publisherName,
                      const TextTable::Row& headings, const std::vector<TextTable::Row>& widest,
                      const WriteRows& writeRows) {
    std::vector<TextTable::Row> samples = widest;
    samples.push_back(headings);
    const TextTable table(samples);
    const auto frame = [&](PrinterFacility& to, const auto& body) {
        WriteTitle(to, title, publisherName);
        table.WriteRow(to, headings);
        to.RepeatLineOnNewPages();
        body(to);
        to.EndLine();
        to.ZoneAdvance();
        to.WriteItem("-- End of Table --");
        to.EndLine();
    };
    out.ReserveWidth(WidestLine([&](PrinterFacility& meter) {
        frame(meter, [&](PrinterFacility& to) {
            for (const TextTable::Row& row : widest) {
                table.WriteRow(to, row);
            }
        });
    }));
    frame(out, [&](PrinterFacility& to) { writeRows(table, to); });
}

}  // namespace

std::string CountText(std::int64_t count, const NumberFormat& format) {
    // The picture shows no digit for zero.
    return count == 0 ? std::string("0") : PictureText(static_cast<double>(count), "#,###", format);
}

std::string DurationText(const MonthsAndDays& time, const NumberFormat& format) {
    if (time.months < 0 || time.days < 0) {
        return DurationText({-time.months, -time.days}, format) + " longer";
    }
    std::string text;
    const auto add = [&](std::int64_t count, const char* one, const char* many) {
        if (count != 0) {
            text += (text.empty() ? "" : ", ") + Counted(count, one, many, format);
        }
    };
    add(time.months / 12, "year", "years");
    add(time.months % 12, "month", "months");
    add(time.days, "day", "days");
    return text.empty() ? std::string("none") : text;
}

std::string TermNote(const AnalysisSummary& summary, const NumberFormat& format) {
    if (summary.periodsLeftOfTerm == 0) {
        return {};
    }
    return "Rounded up to whole cents, the payment repays the loan " +
           Counted(summary.periodsLeftOfTerm, "period", "periods", format) +
           " before the end of its term.";
}

void WriteAnalysisSummaryReport(PrinterFacility& out, const LoanState& loan,
                                const AnalysisInputs& inputs, const LoanAnalysis& analysis,
                                const NumberFormat& format, std::string_view publisherName,
                                const DateWriter& date) {
    const auto write = [&](PrinterFacility& to) {
        WriteTitle(to, "Loan Analysis", publisherName);
        WriteLoanLines(to, loan, format);
        to.EndLine();
        WriteInputLines(to, inputs, format, date);
        to.EndLine();
        WriteSummaryLines(to, analysis.summary, format, date);
    };
    out.ReserveWidth(WidestLine(write));
    write(out);
}

void WriteYearlySummaryReport(PrinterFacility& out, const LoanAnalysis& analysis,
                              const NumberFormat& format, std::string_view publisherName) {
    const YearlySummary& years = analysis.years;
    const AnalysisTotals& totals = analysis.schedule.Totals();
    const auto row = [&format](std::string year, std::string payments, double paid, double interest,
                               double principal, std::string balance) {
        return TextTable::Row{std::move(year),          std::move(payments),
                              Money(paid, format),      Money(interest, format),
                              Money(principal, format), std::move(balance)};
    };
    const TextTable::Row totalsRow = row("Total", CountText(totals.payments, format), totals.paid,
                                         totals.interest, totals.principal, "");
    // No year pays more than the totals; no balance is above the present one.
    TextTable::Row widest = totalsRow;
    widest[0] =
        years.YearCount() == 0 ? "" : Period(years.Year(years.YearCount() - 1).year, format);
    widest[5] = Money(analysis.schedule.BalanceAfter(0), format);
    WriteTableReport(
        out, "Yearly Summary", publisherName,
        {"Year", "Payments", "Paid", "Interest", "Principal", "Balance at year end"},
        {totalsRow, widest}, [&](const TextTable& table, PrinterFacility& to) {
            for (std::int64_t index = 0; index < years.YearCount(); ++index) {
                const YearTotals year = years.Year(index);
                table.WriteRow(
                    to, row(Period(year.year, format), CountText(year.totals.payments, format),
                            year.totals.paid, year.totals.interest, year.totals.principal,
                            Money(year.totals.balance, format)));
            }
            table.WriteRow(to, totalsRow);
        });
}

void WriteAnalysisScheduleReport(PrinterFacility& out, const LoanAnalysis& analysis,
                                 const NumberFormat& format, std::string_view publisherName,
                                 const DateWriter& date) {
    const AnalysisSchedule& schedule = analysis.schedule;
    const AnalysisTotals& totals = schedule.Totals();
    const std::int64_t rows = schedule.RowCount();
    const TextTable::Row totalsRow = {"Total",
                                      "",
                                      Money(totals.paid, format),
                                      Money(totals.extra, format),
                                      Money(totals.interest, format),
                                      Money(totals.principal, format),
                                      ""};
    // No payment is more than the totals, no balance above the present one, and the last period
    // is the longest; a date is at its widest with the last year and a two-digit day and month.
    TextTable::Row widest = totalsRow;
    widest[0] = Period(rows, format);
    widest[1] = date(schedule.DateOf(rows));
    widest[6] = Money(schedule.BalanceAfter(0), format);
    TextTable::Row widestDay = widest;
    using namespace std::chrono;
    widestDay[1] = date(sys_days{year_month_day{schedule.DateOf(rows)}.year() / December / 28});
    WriteTableReport(
        out, "Loan Analysis Schedule", publisherName,
        {"Period", "Date", "Total Payment", "Extra", "Interest", "Principal", "Balance"},
        {totalsRow, widest, widestDay}, [&](const TextTable& table, PrinterFacility& to) {
            for (std::int64_t k = 1; k <= rows; ++k) {
                const AnalysisRow row = schedule.Row(k);
                table.WriteRow(to, {Period(k, format), date(row.date), Money(row.payment, format),
                                    Money(row.extra, format), Money(row.interest, format),
                                    Money(row.principal, format), Money(row.balance, format)});
            }
            table.WriteRow(to, totalsRow);
        });
}

Report AnalysisSummaryReport(const LoanState& loan, const AnalysisInputs& inputs,
                             const LoanAnalysis& analysis, const ReportStyle& style) {
    const ReportWriter write = [&loan, &inputs, &analysis, style](PrinterFacility& out) {
        WriteAnalysisSummaryReport(out, loan, inputs, analysis, style.format, style.publisherName,
                                   style.date);
    };
    return {write, CountLines(write)};
}

Report YearlySummaryReport(const LoanAnalysis& analysis, const ReportStyle& style) {
    // The years and the totals row.
    return {[&analysis, style](PrinterFacility& out) {
                WriteYearlySummaryReport(out, analysis, style.format, style.publisherName);
            },
            kTableFrameLines + analysis.years.YearCount() + 1};
}

Report AnalysisScheduleReport(const LoanAnalysis& analysis, const ReportStyle& style) {
    // The payments and the totals row.
    return {[&analysis, style](PrinterFacility& out) {
                WriteAnalysisScheduleReport(out, analysis, style.format, style.publisherName,
                                            style.date);
            },
            kTableFrameLines + analysis.schedule.RowCount() + 1};
}

}  // namespace tavrino::print

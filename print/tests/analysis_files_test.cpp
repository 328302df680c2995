// The Loan Analysis as files and printed reports: its schedule and years as CSV, and the summary
// and the two tables as report lines, for a loan worked out by hand.
#include <gtest/gtest.h>

#include <QBuffer>
#include <string>
#include <vector>

#include "analysis_csv.h"
#include "analysis_report.h"
#include "loan_analysis.h"
#include "loan_fixture.h"
#include "recording_facility.h"
#include "report_lines.h"

namespace tavrino::print {
namespace {

using std::chrono::November;

// 1000 at 12 % a year over 3 months in arrears (a payment of 340.02 in cents), paid on the 30th
// from November 2025, 100 more from period 2, in whole cents. By hand, with the interest the
// balance before times 1 %, rounded to cents:
//   1  2025-11-30  340.02     .00  10.00  330.02  669.98
//   2  2025-12-30  440.02  100.00   6.70  433.32  236.66
//   3  2026-01-30  239.03     .00   2.37  236.66     .00  (the last: what is owed)
// Without the extra, period 2 pays 340.02 and the interest comes to 20.07.
struct HandWorkedLoan {
    LoanState loan = SolvedForPayment(1000, 12, 3);
    AnalysisInputs inputs{.firstPaymentDate = std::chrono::year{2025} / November / 30,
                          .extraPayment = 100,
                          .extraFromPeriod = 2,
                          .oneOffExtras = {},
                          .rateChanges = {},
                          .wholeCents = true};
    // Members are initialised in declaration order, so the analysis is worked out once, after the
    // loan and inputs it reads.
    LoanAnalysis analysis = AnalyzeLoan(loan, inputs);
};

// Runs `write` on an open in-memory buffer and returns the bytes it wrote; `write` returns true
// for success, which is checked without stopping the test.
template <class Write>
std::string Written(const Write& write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(write(buffer));
    return buffer.data().toStdString();
}

TEST(AnalysisCsvTest, ScheduleAndYearsAsWorkedOutByHand) {
    const HandWorkedLoan hand;
    // Rows end in CRLF; the totals row leaves the date and balance columns empty, and amounts have
    // no grouping and no leading zero, as .00 shows.
    EXPECT_EQ(Written([&](QIODevice& out) {
                  WriteAnalysisScheduleCsv(out, hand.analysis.schedule);
                  return true;
              }),
              "Period,Date,Total Payment,Extra,Interest,Principal,Balance\r\n"
              "1,2025-11-30,340.02,.00,10.00,330.02,669.98\r\n"
              "2,2025-12-30,440.02,100.00,6.70,433.32,236.66\r\n"
              "3,2026-01-30,239.03,.00,2.37,236.66,.00\r\n"
              "Total,,1019.07,100.00,19.07,1000.00,\r\n");
    // Years are the calendar years of the payment dates: two payments fall in 2025 and one in
    // 2026; 780.04 is 340.02 + 440.02, 16.70 is 10.00 + 6.70, and the year-end balance is that
    // after the year's last payment.
    EXPECT_EQ(Written([&](QIODevice& out) {
                  WriteYearlySummaryCsv(out, hand.analysis);
                  return true;
              }),
              "Year,Payments,Paid,Interest,Principal,Balance at year end\r\n"
              "2025,2,780.04,16.70,763.34,236.66\r\n"
              "2026,1,239.03,2.37,236.66,.00\r\n"
              "Total,3,1019.07,19.07,1000.00,\r\n");
}

TEST(AnalysisCsvTest, StopsWhenProgressSaysSo) {
    // A 360-period loan gives enough rows that both writers are still going when the stop is asked
    // on the tenth progress call.
    const LoanAnalysis analysis = AnalyzeLoan(SolvedForPayment(100000, 6, 360),
                                              {.firstPaymentDate = std::chrono::year{2025} / 1 / 1,
                                               .extraPayment = 0,
                                               .extraFromPeriod = 1,
                                               .oneOffExtras = {},
                                               .rateChanges = {},
                                               .wholeCents = true});
    const std::vector<std::function<void(QIODevice&, const WorkControl&)>> writers = {
        [&](QIODevice& out, const WorkControl& control) {
            WriteAnalysisScheduleCsv(out, analysis.schedule, control);
        },
        [&](QIODevice& out, const WorkControl& control) {
            WriteYearlySummaryCsv(out, analysis, control);
        }};
    for (const auto& write : writers) {
        int told = 0;
        std::stop_source stop;
        // The callback asks for a stop on its tenth call; the writer must then throw WorkStopped
        // without calling progress again, so the count stays at 10.
        const WorkControl control{.stop = stop.get_token(), .progress = [&](double) {
                                      if (++told == 10) {
                                          stop.request_stop();
                                      }
                                  }};
        // Each writer gets a fresh buffer, counter and stop source, so one writer's stop cannot
        // carry into the next.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_THROW(write(buffer, control), WorkStopped);
        EXPECT_EQ(told, 10);
    }
}

TEST(DurationTextTest, YearsMonthsAndDaysInWords) {
    // A default NumberFormat groups thousands with a comma, as 12000 months reading as 1,000 years
    // shows.
    const NumberFormat format;
    // Months fold into years at 12 to one; negative months and days are shown by their size with
    // "longer" after them, so -13 months and -2 days give 1 year, 1 month, 2 days longer.
    const std::vector<std::pair<MonthsAndDays, std::string>> cases = {
        {{0, 0}, "none"},
        {{1, 0}, "1 month"},
        {{12, 0}, "1 year"},
        {{0, 2}, "2 days"},
        {{29, 3}, "2 years, 5 months, 3 days"},
        {{12000, 1}, "1,000 years, 1 day"},
        {{0, -14}, "14 days longer"},
        {{-13, -2}, "1 year, 1 month, 2 days longer"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(DurationText(time, format), text) << time.months << " " << time.days;
    }
}

TEST(DurationTextTest, ATermCutShortByRoundingIsNoted) {
    const NumberFormat format;
    AnalysisSummary summary;
    // A default summary has no periods left of its term, which gives no note at all.
    EXPECT_EQ(TermNote(summary, format), "");
    summary.periodsLeftOfTerm = 1;
    EXPECT_EQ(TermNote(summary, format),
              "Rounded up to whole cents, the payment repays the loan 1 period before the end of "
              "its term.");
    // The period count is grouped like other numbers and takes the plural beyond one.
    summary.periodsLeftOfTerm = 1500;
    EXPECT_EQ(TermNote(summary, format),
              "Rounded up to whole cents, the payment repays the loan 1,500 periods before the "
              "end of its term.");
}

// Records what a writer sends to a facility as plain text lines and, when asked, hands back the
// width it reserved.
std::vector<std::string> Lines(const std::function<void(PrinterFacility&)>& write,
                               int* reservedWidth = nullptr) {
    RecordingFacility recorded;
    write(recorded);
    if (reservedWidth != nullptr) {
        *reservedWidth = recorded.ReservedWidth();
    }
    return recorded.Lines();
}

// Labels in zone 2, values in zone 5, as the results report has them.
std::string Labelled(const std::string& label, const std::string& value) {
    // With zones 14 characters wide and zone 1 at column 0, zone 2 starts at 14 and zone 5 at 56.
    return LineAt({{14, label}, {56, value}});
}

TEST(AnalysisReportTest, SummaryTellsTheLoanTheInputsAndTheFigures) {
    const HandWorkedLoan hand;
    // The summary runs in blocks split by blank lines: title, the loan as entered, the analysis
    // inputs, the outcome, and the comparison without extras. Interest saved is 20.07 without the
    // extra less 19.07 with it; both pay off in three periods, so no period or time is saved.
    const std::vector<std::string> expected = {
        "",
        LineAt({{14, "Loan Analysis - Quillory"}}),
        "",
        Labelled("Present loan balance:", "1,000.00"),
        Labelled("Periodic payment:", "340.02"),
        Labelled("Total duration:", "3 months"),
        Labelled("Payments are made:", "in arrears"),
        Labelled("Annual nominal interest rate:", "12.000 %"),
        Labelled("Future balance of loan:", ".00"),
        "",
        Labelled("First payment:", "2025-11-30"),
        Labelled("Extra every period:", "100.00 from period 2"),
        Labelled("Whole cents:", "yes"),
        "",
        Labelled("Paid off on:", "2026-01-30"),
        Labelled("Number of payments:", "3"),
        Labelled("Total paid:", "1,019.07"),
        Labelled("Total interest:", "19.07"),
        Labelled("Extra paid:", "100.00"),
        "",
        LineAt({{14, "Against the loan without extra payments:"}}),
        Labelled("Periods saved:", "0"),
        Labelled("Time saved:", "none"),
        Labelled("Interest saved:", "1.00"),
    };
    EXPECT_EQ(Lines([&](PrinterFacility& out) {
                  WriteAnalysisSummaryReport(out, hand.loan, hand.inputs, hand.analysis, {},
                                             "Quillory");
              }),
              expected);

    // One-off payments and rate changes each have their line, in the order of their periods.
    AnalysisInputs more = hand.inputs;
    // The one-off extras are given out of order, period 3 before period 2, so the expected lines
    // show them sorted; 1234.5 prints grouped with two decimals.
    more.oneOffExtras = {{3, 50}, {2, 1234.5}};
    more.rateChanges = {{2, 7.25}};
    const std::vector<std::string> lines = Lines([&](PrinterFacility& out) {
        WriteAnalysisSummaryReport(out, hand.loan, more, AnalyzeLoan(hand.loan, more), {},
                                   "Quillory");
    });
    // Indices 10 and 11 hold the first-payment and extra-every-period lines, so the new lines at
    // 12 to 14 come between those and the whole-cents line.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 12, lines.begin() + 15),
              (std::vector<std::string>{
                  Labelled("One-off extra payment:", "1,234.50 in period 2"),
                  Labelled("One-off extra payment:", "50.00 in period 3"),
                  Labelled("Rate change:", "7.250 % from period 2"),
              }));
}

// Each text right-aligned on the column that ends at `edge`.
std::string RightAt(const std::vector<std::pair<int, std::string>>& texts) {
    std::vector<std::pair<int, std::string>> items;
    for (const auto& [edge, text] : texts) {
        // Turns each right edge into a start column by its text's length, so "Period" ending at 20
        // starts at 14, the table's first zone.
        items.emplace_back(edge - static_cast<int>(text.size()), text);
    }
    return LineAt(items);
}

// The columns are as wide as their headings or their widest figures (the totals, the present
// balance, the last period and date), two blanks apart, the table one zone in. "Total Payment" is
// wider than any of its figures.
TEST(AnalysisReportTest, TablesRightAlignTheirColumns) {
    const HandWorkedLoan hand;
    int width = 0;
    // Each edge is the previous one plus two blanks plus the column's widest text: Date 20 + 2 +
    // 10 = 32, Total Payment 32 + 2 + 13 = 47, Extra (100.00) 47 + 2 + 6 = 55, Interest 55 + 2 + 8
    // = 65, Principal 65 + 2 + 9 = 76, Balance (1,000.00) 76 + 2 + 8 = 86.
    const std::vector<int> edges = {20, 32, 47, 55, 65, 76, 86};
    const auto row = [&edges](const std::vector<std::string>& texts) {
        std::vector<std::pair<int, std::string>> items;
        for (std::size_t col = 0; col < texts.size(); ++col) {
            items.emplace_back(edges[col], texts[col]);
        }
        return RightAt(items);
    };
    EXPECT_EQ(
        Lines(
            [&](PrinterFacility& out) {
                WriteAnalysisScheduleReport(out, hand.analysis, {}, "Quillory");
            },
            &width),
        (std::vector<std::string>{
            "",
            LineAt({{14, "Loan Analysis Schedule - Quillory"}}),
            "",
            row({"Period", "Date", "Total Payment", "Extra", "Interest", "Principal", "Balance"}),
            row({"1", "2025-11-30", "340.02", ".00", "10.00", "330.02", "669.98"}),
            row({"2", "2025-12-30", "440.02", "100.00", "6.70", "433.32", "236.66"}),
            row({"3", "2026-01-30", "239.03", ".00", "2.37", "236.66", ".00"}),
            RightAt(
                {{20, "Total"}, {47, "1,019.07"}, {55, "100.00"}, {65, "19.07"}, {76, "1,000.00"}}),
            "",
            LineAt({{14, "-- End of Table --"}}),
        }));
    // The reserved width is the last column's right edge, 86, which the heading row reaches
    // because every item is right-aligned on its edge.
    EXPECT_EQ(width, 86);

    // By the same rule: Year sized by "Total" 14 + 5 = 19, Payments 19 + 2 + 8 = 29, Paid
    // (1,019.07) 29 + 2 + 8 = 39, Interest 49, Principal 49 + 2 + 9 = 60, Balance at year end 60 +
    // 2 + 19 = 81.
    const std::vector<int> yearEdges = {19, 29, 39, 49, 60, 81};
    const auto year = [&yearEdges](const std::vector<std::string>& texts) {
        std::vector<std::pair<int, std::string>> items;
        for (std::size_t col = 0; col < texts.size(); ++col) {
            items.emplace_back(yearEdges[col], texts[col]);
        }
        return RightAt(items);
    };
    EXPECT_EQ(
        Lines([&](PrinterFacility& out) {
            // The yearly totals row carries five items and leaves the year-end balance empty, as
            // the CSV does.
            WriteYearlySummaryReport(out, hand.analysis, {}, "Quillory");
        }),
        (std::vector<std::string>{
            "",
            LineAt({{14, "Yearly Summary - Quillory"}}),
            "",
            year({"Year", "Payments", "Paid", "Interest", "Principal", "Balance at year end"}),
            year({"2025", "2", "780.04", "16.70", "763.34", "236.66"}),
            year({"2026", "1", "239.03", "2.37", "236.66", ".00"}),
            year({"Total", "3", "1,019.07", "19.07", "1,000.00"}),
            "",
            LineAt({{14, "-- End of Table --"}}),
        }));
}

}  // namespace
}  // namespace tavrino::print

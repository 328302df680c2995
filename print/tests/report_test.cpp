// Each report tells how many lines it writes, for the progress of a long one: the count it
// carries is the count of lines it ends, as worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis_report.h"
#include "cost_report.h"
#include "loan_analysis.h"
#include "loan_fixture.h"
#include "recording_facility.h"
#include "results_report.h"
#include "schedule_report.h"

namespace tavrino::print {
namespace {

using std::chrono::November;

TEST(ReportTest, CarriesTheLinesItWrites) {
    // 1000 at 12 % over 3 months, paid from 30 November 2025, 100 more from period 2, in whole
    // cents: payments in 2025 and 2026, and repaid on its third payment either way.
    const LoanState loan = SolvedForPayment(1000, 12, 3);
    const AnalysisInputs inputs{.firstPaymentDate = std::chrono::year{2025} / November / 30,
                                .extraPayment = 100,
                                .extraFromPeriod = 2,
                                .oneOffExtras = {},
                                .rateChanges = {},
                                .wholeCents = true};
    const LoanAnalysis analysis = AnalyzeLoan(loan, inputs);
    const LoanCosts costs{
        .loanDate = std::nullopt, .points = 1, .feesAtSigning = 0, .feesFinanced = 0};
    const CostFigures figures =
        PlainCostFiguresOf(loan, std::chrono::year{2025} / November / 30, costs);
    const ReportStyle style{.format = {}, .publisherName = "Quillory"};

    struct Case {
        const char* name;
        Report report;
        std::int64_t lines;
    };
    const std::vector<Case> cases = {
        // Blank, title, blank; six figures, blank, two totals.
        {"results", ResultsReport(loan, style), 3 + 6 + 1 + 2},
        // Blank, title, blank, headings; rows 1 to 3 and the totals; blank, end.
        {"schedule", ScheduleReport(loan, style), 4 + 4 + 2},
        // Title's three; the loan's six, blank; first payment, extra, whole cents, blank; five
        // figures, blank, four against the loan without extras (no note: it runs its term).
        {"analysis summary", AnalysisSummaryReport(loan, inputs, analysis, style), 3 + 7 + 4 + 10},
        // Title's three, headings; 2025, 2026, totals; blank, end.
        {"yearly summary", YearlySummaryReport(analysis, style), 4 + 3 + 2},
        // Title's three, headings; three payments, totals; blank, end.
        {"analysis schedule", AnalysisScheduleReport(analysis, style), 4 + 4 + 2},
        // Title's three; thirteen figures, blank, four lines of notes.
        {"cost", CostReport(costs, figures, style), 3 + 13 + 1 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.report.lines, c.lines);
        RecordingFacility out;
        c.report.write(out);
        EXPECT_EQ(static_cast<std::int64_t>(out.Lines().size()), c.lines);
    }
    const Report joined = Joined(ResultsReport(loan, style), ScheduleReport(loan, style));
    EXPECT_EQ(joined.lines, 12 + 10);
    RecordingFacility out;
    joined.write(out);
    EXPECT_EQ(out.Lines().size(), 22u);
    EXPECT_NE(out.Lines()[1].find("Tavrino Results"), std::string::npos);
    EXPECT_NE(out.Lines()[13].find("Amortization Table"), std::string::npos);
}

}  // namespace
}  // namespace tavrino::print

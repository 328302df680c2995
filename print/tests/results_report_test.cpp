/*
 * Checks the results report through RecordingFacility. It covers the traced operations of an
 * unsolved state, the laid-out lines of a solved loan, single values in zone 5 through a
 * parameterized suite, the number separators, and a total too large for a double. Expected lines
 * are built with LineAt at kLabel and kValue, separately from the line model. A value is checked
 * as everything from column 56 to the end of its line, so trailing blanks count.
 */
#include "results_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "loan_error.h"
#include "payment_terms.h"
#include "recording_facility.h"
#include "report_lines.h"
#include "solve.h"

namespace tavrino::print {
namespace {

// Labels begin at zone 2 (column 14); every value begins at zone 5 (column 56).
constexpr int kLabel = 14;
// 56 = 4 × 14, the start of zone 5, just as 14 is the start of zone 2.
constexpr int kValue = 56;

RecordingFacility Print(const LoanState& state, const NumberFormat& format = {}) {
    RecordingFacility out;
    WriteResultsReport(out, state, format, "Quillory");
    return out;
}

TEST(ResultsReportTest, StartStateWritesEveryItemAndSeparatorOfTheTwelveLines) {
    const std::vector<std::string> expected = {
        "[end]",
        R"([zone] "Tavrino Results - Quillory" [end])",
        "[end]",
        R"([zone] "Present loan balance: " [zone] [zone] ".00" [end])",
        R"([zone] "Periodic payment: " [zone] [zone] ".00" [end])",
        R"([zone] "Total duration: " [zone] [zone] "" " " "months    " [end])",
        R"([zone] "Payment are made: " [zone] [zone] "In Arears" [end])",
        R"([zone] "Annual nominal interest rate: " [zone] ".000" " %" [end])",
        R"([zone] "Future balance of loan: " [zone] [zone] ".00" [end])",
        "[end]",
        R"([zone] "Total payments:" [zone] [zone] ".00" [end])",
        R"([zone] "Total interest:" [zone] [zone] ".00" [end])",
    };
    // A default state: the trace shows every separate item the report writes, even the empty
    // duration "" next to " " and "months    ".
    const RecordingFacility out = Print(LoanState{});
    EXPECT_EQ(out.Traces(), expected);
    // WriteResultsReport does not end the document; that is left to the caller.
    EXPECT_FALSE(out.DocumentEnded());
}

TEST(ResultsReportTest, SolvedLoanPrintsEveryValueInZoneFiveWithUnroundedTotals) {
    LoanState state;
    state.PV = 100000;
    state.i = 6;
    state.n = 360;
    state.FV = 0;
    Calcpmt(state);  // 599.5505…, kept unrounded

    const std::vector<std::string> expected = {
        "",
        LineAt({{kLabel, "Tavrino Results - Quillory"}}),
        "",
        LineAt({{kLabel, "Present loan balance: "}, {kValue, "100,000.00"}}),
        LineAt({{kLabel, "Periodic payment: "}, {kValue, "599.55"}}),
        LineAt({{kLabel, "Total duration: "}, {kValue, "360 months    "}}),
        LineAt({{kLabel, "Payment are made: "}, {kValue, "In Arears"}}),
        LineAt({{kLabel, "Annual nominal interest rate: "}, {kValue, "6.000 %"}}),
        LineAt({{kLabel, "Future balance of loan: "}, {kValue, ".00"}}),
        "",
        // 360 × 599.55 would give 215,838.00.
        LineAt({{kLabel, "Total payments:"}, {kValue, "215,838.19"}}),
        LineAt({{kLabel, "Total interest:"}, {kValue, "115,838.19"}}),
    };
    // The totals use the unrounded payment: 360 × 599.5505… = 215,838.19, and subtracting the
    // 100,000 principal gives 115,838.19 of interest.
    EXPECT_EQ(Print(state).Lines(), expected);
}

struct ValueCase {
    const char* name;
    std::function<void(LoanState&)> change;
    // Index of the line that holds the value, counted from 1.
    int line;  // counted from 1
    std::string value;
};

// gtest names a failing case by its name instead of printing the struct's bytes.
void PrintTo(const ValueCase& value, std::ostream* out) {
    *out << value.name;
}

class ResultsReportValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ResultsReportValueTest, PrintsTheValueFromZoneFive) {
    LoanState state;
    GetParam().change(state);
    // at() throws if the report writes fewer lines than the case expects.
    const std::string line = Print(state).Lines().at(static_cast<std::size_t>(GetParam().line - 1));
    // Stops the test before substr if the line ends before column 56.
    ASSERT_GE(line.size(), static_cast<std::size_t>(kValue));
    EXPECT_EQ(line.substr(kValue), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsReportValueTest,
    testing::Values(ValueCase{"RateUnderOneHasNoLeadingDigit", [](LoanState& s) { s.i = 0.25; }, 8,
                              ".250 %"},
                    ValueCase{"NegativeTotalInterestKeepsItsSign",
                              [](LoanState& s) {
                                  // 12 × 10 = 120 paid against a balance of 1,000 gives 120 −
                                  // 1,000 = -880.00 of interest.
                                  s.PV = 1000;
                                  s.pmt = 10;
                                  s.n = 12;
                                  s.FV = 0;
                              },
                              12, "-880.00"},
                    ValueCase{"TotalInterestAddsTheFutureBalance",
                              [](LoanState& s) {
                                  // 12 × 100 + 250.50 − 1,000 = 450.50 of interest.
                                  s.PV = 1000;
                                  s.pmt = 100;
                                  s.n = 12;
                                  s.FV = 250.5;
                              },
                              12, "450.50"},
                    ValueCase{"ThousandPeriodsAreNotGrouped", [](LoanState& s) { s.n = 1000; }, 6,
                              "1000 months    "},
                    ValueCase{"FortnightsFillTheWholeName",
                              [](LoanState& s) { SetPeriodsPerYear(s, 26); }, 6, " fortnights"},
                    ValueCase{"WeeksKeepTheirFiveTrailingBlanks",
                              [](LoanState& s) { SetPeriodsPerYear(s, 52); }, 6, " weeks     "},
                    ValueCase{"UpFrontKeepsItsTrailingBlank",
                              [](LoanState& s) { SetUpFront(s, true); }, 7, "Up Front "},
                    ValueCase{"NegativeBalancePrintsGrouped", [](LoanState& s) { s.PV = -1234.5; },
                              4, "-1,234.50"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST(ResultsReportTest, NumbersFollowTheGivenSeparators) {
    LoanState state;
    // Rounds to 1.234.567,89 with "." grouping and "," as the decimal separator.
    state.PV = 1234567.891;
    state.i = 7.125;
    const RecordingFacility out = Print(state, {.decimalSeparator = ",", .groupSeparator = "."});
    EXPECT_EQ(out.Lines().at(3).substr(kValue), "1.234.567,89");
    EXPECT_EQ(out.Lines().at(7).substr(kValue), "7,125 %");
}

TEST(ResultsReportTest, TotalBeyondTheRangeOfADoubleStopsBeforeTheTotalsLine) {
    LoanState state;
    // 10 × 1e308 is beyond the range of a double, so the report throws LoanError.
    state.pmt = 1e308;
    state.n = 10;
    RecordingFacility out;
    EXPECT_THROW(WriteResultsReport(out, state, {}, "Quillory"), LoanError);
    // The ten lines ended before the throw are kept.
    EXPECT_EQ(out.Lines().size(), 10u);
    EXPECT_EQ(out.Traces().size(), 10u);  // nothing of line 11
}

}  // namespace
}  // namespace tavrino::print

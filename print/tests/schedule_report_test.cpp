#include "schedule_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "loan_error.h"
#include "loan_fixture.h"
#include "recording_facility.h"
#include "report_lines.h"
#include "results_report.h"
#include "schedule_procedures.h"
#include "solve.h"

namespace tavrino::print {
namespace {

// The five columns begin at zones 2 to 6.
std::string Row(const std::string& period, const std::string& payment, const std::string& interest,
                const std::string& principal, const std::string& balance) {
    return LineAt({{14, period}, {28, payment}, {42, interest}, {56, principal}, {70, balance}});
}

const std::vector<std::string> kHeading = {
    "",
    LineAt({{14, "Amortization Table - Quillory"}}),
    "",
    Row("Period", "Payment", "Interest", "Principal", "Balance"),
};
const std::vector<std::string> kEnd = {"", LineAt({{14, "-- End of Table --"}})};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(ScheduleReportTest, HeadingLinesCarryEveryItemAndSeparator) {
    LoanState state;
    state.n = -1;
    RecordingFacility out;
    WriteScheduleReport(out, state, {}, "Quillory");
    const std::vector<std::string> expected = {
        "[end]",
        R"([zone] "Amortization Table - Quillory" [end])",
        "[end]",
        R"([zone] "Period" [zone] "Payment" [zone] "Interest" [zone] "Principal" [zone] "Balance" [end])",
        "[end]",
        R"([zone] "-- End of Table --" [end])",
    };
    EXPECT_EQ(out.Traces(), expected);
}

TEST(ScheduleReportTest, BeforeAnySolveTheHeadingIsWrittenThenTheMissingRowFails) {
    RecordingFacility out;
    EXPECT_THROW(WriteScheduleReport(out, LoanState{}, {}, "Quillory"), LoanError);
    EXPECT_EQ(out.Lines(), kHeading);
    EXPECT_EQ(out.Traces().size(), kHeading.size());  // nothing of a row line
}

TEST(ScheduleReportTest, TwelvePeriodsThenTheTotalsRowWithAnEmptyPeriodAndZeroBalance) {
    const LoanState state = SolvedForPayment(12000, 0, 12);  // 1,000.00 a month, no interest
    std::vector<std::string> rows;
    for (int k = 1; k <= 12; ++k) {
        rows.push_back(Row(std::to_string(k), "1,000.00", ".00", "1,000.00",
                           k == 12 ? ".00" : std::to_string(12 - k) + ",000.00"));
    }
    rows.push_back(Row("", "12,000.00", ".00", "12,000.00", ".00"));

    RecordingFacility out;
    WriteScheduleReport(out, state, {}, "Quillory");
    EXPECT_EQ(out.Lines(), Concat({kHeading, rows, kEnd}));
    EXPECT_EQ(out.Traces().at(4 + 12),
              R"([zone] "" [zone] "12,000.00" [zone] ".00" [zone] "12,000.00" [zone] ".00" [end])");
}

TEST(ScheduleReportTest, SolvedPaymentOf360MonthsPrintsItsFirstAndTotalsRows) {
    RecordingFacility out;
    WriteScheduleReport(out, SolvedForPayment(100000, 6, 360), {}, "Quillory");
    const std::vector<std::string>& lines = out.Lines();
    ASSERT_EQ(lines.size(), 4u + 361u + 2u);
    EXPECT_EQ(lines[4], Row("1", "599.55", "500.00", "99.55", "99,900.45"));
    EXPECT_EQ(lines[4 + 359].substr(0, 17), LineAt({{14, "360"}}));
    EXPECT_EQ(lines[4 + 360], Row("", "215,838.19", "115,838.19", "100,000.00", ".00"));
}

TEST(ScheduleReportTest, SmallerNPrintsTheFirstRowsOfTheLongerSchedule) {
    LoanState state = SolvedForPayment(100000, 6, 360);
    state.n = 12;  // typed in without solving again
    RecordingFacility out;
    WriteScheduleReport(out, state, {}, "Quillory");
    const std::vector<std::string>& lines = out.Lines();
    ASSERT_EQ(lines.size(), 4u + 13u + 2u);
    EXPECT_EQ(lines[4], Row("1", "599.55", "500.00", "99.55", "99,900.45"));
    EXPECT_EQ(lines[4 + 12].substr(0, 16), LineAt({{14, "13"}}));  // an ordinary row, not totals
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), kEnd);
}

class ScheduleReportLargerNTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(ScheduleReportLargerNTest, FailsAtTheFirstRowTheScheduleDoesNotHold) {
    LoanState state = SolvedForPayment(12000, 0, 12);
    state.n = GetParam();
    RecordingFacility out;
    EXPECT_THROW(WriteScheduleReport(out, state, {}, "Quillory"), LoanError);
    EXPECT_EQ(out.Lines().size(), 4u + 13u);  // the heading and rows 1 to 13, nothing of row 14
    EXPECT_EQ(out.Traces().size(), 4u + 13u);
    EXPECT_EQ(out.Lines().back(), Row("", "12,000.00", ".00", "12,000.00", ".00"));
}

// n + 1 does not fit 32 bits for the largest n.
INSTANTIATE_TEST_SUITE_P(Cases, ScheduleReportLargerNTest,
                         testing::Values(24, std::numeric_limits<std::int32_t>::max()));

class ScheduleReportNoRowTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(ScheduleReportNoRowTest, HeadingIsFollowedByTheEndLines) {
    LoanState state = SolvedForPayment(12000, 0, 12);
    state.n = GetParam();
    RecordingFacility out;
    WriteScheduleReport(out, state, {}, "Quillory");
    EXPECT_EQ(out.Lines(), Concat({kHeading, kEnd}));
}

INSTANTIATE_TEST_SUITE_P(NegativeN, ScheduleReportNoRowTest,
                         testing::Values(-1, -12, std::numeric_limits<std::int32_t>::min()));

TEST(ScheduleReportTest, LongValuePushesTheRestOfItsLineOneZoneRight) {
    LoanState state;
    state.pmt = 123456789012;  // 18 characters: reaches past the start of zone 4
    state.n = 1;
    BuildSchedule(state);
    RecordingFacility out;
    WriteScheduleReport(out, state, {}, "Quillory");
    const std::vector<std::string>& lines = out.Lines();
    ASSERT_EQ(lines.size(), 4u + 2u + 2u);
    EXPECT_EQ(lines[3], Row("Period", "Payment", "Interest", "Principal", "Balance"));
    EXPECT_EQ(lines[4], LineAt({{14, "1"},
                                {28, "123,456,789,012.00"},
                                {56, ".00"},
                                {70, "123,456,789,012.00"},
                                {98, "-123,456,789,012.00"}}));
    EXPECT_EQ(
        lines[5],
        LineAt({{28, "123,456,789,012.00"}, {56, ".00"}, {70, "123,456,789,012.00"}, {98, ".00"}}));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), kEnd);
}

}  // namespace
// Before its first line each report reserves the width of its widest line, so that a printer can
// fit it on the paper; the widest figure of a column may lie in any row and carry a sign.
TEST(ReportWidthTest, ReservedWidthCoversEveryLine) {
    struct Case {
        const char* name;
        LoanState state;
        int widest;  // the width of the widest line, counted by hand; 0 where only a bound is known
    };
    LoanState grown = SolvedForPayment(100000, 6, 12);
    grown.n = 24;  // typed in after the solve: the report fails at row 14
    LoanState negative = SolvedForPayment(-2500, 6, 12);
    const std::vector<Case> cases = {
        // Balance "99,900.45" from column 70.
        {"mortgage", SolvedForPayment(100000, 6, 360), 79},
        // Every amount of 14 characters or more pushes the rest of its line one zone on.
        {"large amounts", SolvedForPayment(123456789012, 6, 3), 0},
        {"negative amounts", negative, 0},
        {"rows missing", grown, 0},
    };
    for (const Case& c : cases) {
        for (const bool schedule : {true, false}) {
            RecordingFacility out;
            try {
                if (schedule) {
                    WriteScheduleReport(out, c.state, {}, "Quillory");
                } else {
                    WriteResultsReport(out, c.state, {}, "Quillory");
                }
            } catch (const LoanError&) {
                // Only the lines written count.
            }
            int widest = 0;
            for (const std::string& line : out.Lines()) {
                widest = std::max(widest, PrintLine::Width(line));
            }
            EXPECT_GE(out.ReservedWidth(), widest)
                << c.name << (schedule ? " schedule" : " results");
            if (c.widest > 0 && schedule) {
                EXPECT_EQ(out.ReservedWidth(), c.widest) << c.name;
            }
        }
    }
}

}  // namespace tavrino::print

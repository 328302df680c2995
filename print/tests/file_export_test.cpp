// The pieces of the schedule CSV and of the command line's text: CSV quoting, amounts without
// grouping, the schedule's rows as the grid shows them, and report lines as plain text.
#include <gtest/gtest.h>

#include <QBuffer>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "csv_writer.h"
#include "loan_error.h"
#include "loan_fixture.h"
#include "plain_money.h"
#include "recording_facility.h"
#include "results_report.h"
#include "schedule_csv.h"
#include "text_facility.h"

namespace tavrino::print {
namespace {

TEST(CsvWriterTest, QuotesOnlyTheFieldsThatNeedItAndEndsRowsWithCrLf) {
    CsvWriter csv;
    for (const char* field : {"plain", "-12.50", "", "a,b", "say \"hi\"", "two\nlines", "cr\r"}) {
        csv.Field(field);
    }
    csv.EndRow();
    csv.Field("next");
    csv.EndRow();
    EXPECT_EQ(csv.Take(),
              "plain,-12.50,,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\"\r\nnext\r\n");
    EXPECT_EQ(csv.Text(), "");
}

std::string PlainMoney(double value) {
    std::string text;
    AppendPlainMoney(text, value);
    return text;
}

TEST(PlainMoneyTest, IsTheMoneyPictureWithAPointAndNoGrouping) {
    const std::vector<std::pair<double, std::string>> cases = {
        {1234567.891, "1234567.89"},
        {215838.18905499, "215838.19"},
        {665.3, "665.30"},
        {999.999, "1000.00"},
        {0.5, ".50"},
        {0, ".00"},
        {-0.0, ".00"},
        {-0.004, ".00"},
        {-880, "-880.00"},
        {-1234.5, "-1234.50"},
        {2.675, "2.68"},
        {1.005, "1.01"},
        {0.005, ".01"},
        {123456789012.345, "123456789012.35"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(PlainMoney(value), text) << value;
    }
}

// Against PictureText itself: amounts of every size, and amounts a few units of the last place
// away from a tie of the cents, where the 15-digit rounding decides.
TEST(PlainMoneyTest, AgreesWithPictureTextEverywhere) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-4, 13);
    std::uniform_int_distribution<long long> cents(0, 99'999'999'999);
    std::uniform_int_distribution<int> ulps(-40, 40);
    for (int k = 0; k < 200'000; ++k) {
        const double sign = k % 2 == 0 ? 1 : -1;
        const double anySize = sign * unit(random) * std::pow(10.0, exponent(random));
        double nearTie = (static_cast<double>(cents(random)) + 0.5) / 100 * sign;
        for (int step = ulps(random); step != 0; step -= step > 0 ? 1 : -1) {
            nearTie = std::nextafter(nearTie, step > 0 ? INFINITY : -INFINITY);
        }
        for (const double value : {anySize, nearTie}) {
            ASSERT_EQ(PlainMoney(value), PictureText(value, MoneyPicture, kPlainNumberFormat))
                << std::hexfloat << value;
        }
    }
}

std::string ScheduleCsv(const LoanState& state) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteScheduleCsv(buffer, state.Schedule, state.n);
    return buffer.data().toStdString();
}

TEST(ScheduleCsvTest, RowsAsTheGridShowsThemWithPlainAmounts) {
    // 1000 at 12 % a year over 3 months, in arrears: the rows worked out by hand.
    const LoanState arrears = SolvedForPayment(1000, 12, 3);
    EXPECT_EQ(ScheduleCsv(arrears),
              "Period,Payment,Interest,Principal,Balance\r\n"
              "1,340.02,10.00,330.02,669.98\r\n"
              "2,340.02,6.70,333.32,336.66\r\n"
              "3,340.02,3.37,336.66,.00\r\n"
              "Total,1020.07,20.07,1000.00,\r\n");

    // The same up front, to a future balance of 500.
    LoanState upFront = Loan(1000, 173.27827301062763, 12, 3, 500, true);
    BuildSchedule(upFront);
    EXPECT_EQ(ScheduleCsv(upFront),
              "Period,Payment,Interest,Principal,Balance\r\n"
              "1,173.28,.00,173.28,826.72\r\n"
              "2,173.28,8.27,165.01,661.71\r\n"
              "3,173.28,11.57,161.71,500.00\r\n"
              "Total,519.83,19.83,500.00,\r\n");
}

TEST(ScheduleCsvTest, NoPeriodsLeaveTheTotalsRowAlone) {
    LoanState state = Loan(1000, 100, 12, 0, 0);
    BuildSchedule(state);
    EXPECT_EQ(ScheduleCsv(state),
              "Period,Payment,Interest,Principal,Balance\r\nTotal,.00,.00,.00,\r\n");
}

TEST(ScheduleCsvTest, ASchedulePastItsBuildWritesNothing) {
    LoanState state = SolvedForPayment(1000, 12, 12);
    for (const std::int32_t n : {24, -1}) {
        state.n = n;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_THROW(WriteScheduleCsv(buffer, state.Schedule, state.n), LoanError);
        EXPECT_TRUE(buffer.data().isEmpty());
    }
}

TEST(ScheduleCsvTest, StopsWhenProgressSaysSo) {
    const LoanState state = SolvedForPayment(100000, 6, 360);
    int told = 0;
    std::stop_source stop;
    const WorkControl control{.stop = stop.get_token(), .progress = [&](double) {
                                  if (++told == 100) {
                                      stop.request_stop();
                                  }
                              }};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_THROW(WriteScheduleCsv(buffer, state.Schedule, state.n, control), WorkStopped);
    EXPECT_EQ(told, 100);
}

TEST(TextFacilityTest, WritesTheLinesAsLaidOutForThePrinter) {
    const LoanState state = SolvedForPayment(100000, 6, 360);
    RecordingFacility recorded;
    WriteResultsReport(recorded, state, {}, "Quillory");
    std::ostringstream text;
    TextFacility out(text);
    WriteResultsReport(out, state, {}, "Quillory");
    out.EndDocument();

    std::string expected;
    for (const std::string& line : recorded.Lines()) {
        expected += line + '\n';
    }
    EXPECT_EQ(text.str(), expected);
    // The period name keeps its trailing blanks.
    EXPECT_NE(text.str().find("360 months    \n"), std::string::npos);
}

}  // namespace
}  // namespace tavrino::print

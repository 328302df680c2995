#include "iso_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrino {
namespace {

using namespace std::chrono;

TEST(IsoDate, FourDigitsOfYearAndTheExpandedFormBeyond) {
    const std::vector<std::pair<sys_days, std::string>> cases = {
        {sys_days{year{2024} / February / 29}, "2024-02-29"},
        {sys_days{year{987} / December / 1}, "0987-12-01"},
        {sys_days{year{9999} / December / 31}, "9999-12-31"},
        {sys_days{year{10000} / January / 1}, "+10000-01-01"},
        {sys_days{year{10358} / April / 30}, "+10358-04-30"},
        {sys_days{year{-1} / December / 31}, "-0001-12-31"},
        // Past the years std::chrono::year names, as ten million months reach.
        {StartOfYear(833358) - days{1}, "+833357-12-31"},
    };
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(IsoDate(date), text);
        const std::optional<CivilDate> read = ReadIsoDate(text);
        ASSERT_TRUE(read.has_value()) << text;
        const CivilDate civil = CivilOf(date);
        EXPECT_EQ(read->year, civil.year) << text;
        EXPECT_EQ(read->month, civil.month) << text;
        EXPECT_EQ(read->day, civil.day) << text;
    }
}

TEST(IsoDate, ReadsOnlyTheFormsItWrites) {
    for (const char* text : {"", "2025-1-31", "25-01-31", "2025/01/31", "12025-01-31", "2025-01-3x",
                             " 2025-01-31", "2025-01-31 ", "2025-+1-31", "+-2025-01-31",
                             "+202-01-31", "2025-01-31-", "+", "99999999999999999999-01-01"}) {
        EXPECT_FALSE(ReadIsoDate(text).has_value()) << '"' << text << '"';
    }
    // The form is right; whether the calendar has the date is YearMonthDayOf's question.
    EXPECT_TRUE(ReadIsoDate("2025-02-30").has_value());
    EXPECT_TRUE(ReadIsoDate("+2025-01-31").has_value());
}

TEST(IsoDate, OnlyDatesOfTheCalendarBecomeYearMonthDays) {
    EXPECT_EQ(YearMonthDayOf({2024, 2, 29}), std::optional(year{2024} / February / 29));
    for (const CivilDate date :
         {CivilDate{2025, 2, 29}, CivilDate{2025, 13, 1}, CivilDate{2025, 4, 31},
          CivilDate{2025, 1, 0}, CivilDate{40000, 1, 1}}) {
        EXPECT_FALSE(YearMonthDayOf(date).has_value()) << date.year << "-" << date.month;
    }
}

}  // namespace
}  // namespace tavrino

#include "print_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrino::print {
namespace {

// A line given as its steps: "|" is a zone advance, anything else an item.
struct LineCase {
    const char* name;
    std::vector<std::string> steps;
    std::string text;
    int column;
};

void PrintTo(const LineCase& value, std::ostream* out) {
    *out << value.name;
}

class PrintLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PrintLineTest, LaysOutItemsAtTheirColumns) {
    PrintLine line(14);
    for (const std::string& step : GetParam().steps) {
        if (step == "|") {
            line.ZoneAdvance();
        } else {
            line.WriteItem(step);
        }
    }
    EXPECT_EQ(line.Text(), GetParam().text);
    EXPECT_EQ(line.Column(), GetParam().column);
}

const std::string k14(14, ' ');

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintLineTest,
    testing::Values(
        LineCase{"FromTheMarginToZoneTwo", {"|"}, "", 14},
        LineCase{"FromAZoneStartToTheNext", {"|", "|"}, "", 28},
        LineCase{"FromInsideAZoneToTheNext",
                 {"abcde", "|", "x"},
                 "abcde" + std::string(9, ' ') + "x",
                 15},
        LineCase{"FromTheLastColumnOfAZone", {"abcdefghijklm", "|", "x"}, "abcdefghijklm x", 15},
        // An item that ends exactly on a zone start leaves it behind: the next zone is one further.
        LineCase{"ReachingTheNextZoneStartSkipsIt",
                 {"abcdefghijklmn", "|", "x"},
                 "abcdefghijklmn" + k14 + "x",
                 29},
        LineCase{"JoinedItemsFollowEachOther",
                 {"|", "360", " ", "months    "},
                 k14 + "360 months    ",
                 28},
        LineCase{"EmptyItemWritesNothing", {"|", "", " ", "months"}, k14 + " months", 21},
        LineCase{"EmptyItemBetweenZonesStillMovesTwoZones",
                 {"|", "", "|", "12,000.00"},
                 k14 + k14 + "12,000.00",
                 37},
        LineCase{"TrailingBlanksOfAnItemAreKept", {"|", "Up Front "}, k14 + "Up Front ", 23},
        LineCase{"ColumnsCountCharactersNotBytes",
                 {"1\u202f234,50", "|", "x"},
                 "1\u202f234,50" + std::string(6, ' ') + "x",
                 15}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(PrintLineClearTest, ClearGoesBackToTheMarginOfAnEmptyLine) {
    PrintLine line(14);
    line.ZoneAdvance();
    line.WriteItem("abc");
    line.Clear();
    EXPECT_EQ(line.Column(), 0);
    EXPECT_EQ(line.Text(), "");
    EXPECT_EQ(line.WriteItem("x"), 0);
    EXPECT_EQ(line.Text(), "x");
}

TEST(PrintLineClearTest, WriteItemTellsWhereTheItemStarts) {
    PrintLine line(14);
    line.ZoneAdvance();
    EXPECT_EQ(line.WriteItem("Period"), 14);
    line.ZoneAdvance();
    EXPECT_EQ(line.WriteItem("Payment"), 28);
    EXPECT_EQ(line.WriteItem(""), 35);
}

}  // namespace
}  // namespace tavrino::print

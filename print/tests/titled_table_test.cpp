// A table of texts as a report and as CSV: the form the loan comparison is printed and saved in.
#include "titled_table.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include "recording_facility.h"

namespace tavrino::print {
namespace {

const TitledTable kTable{
    .title = "Loan Comparison",
    .rows = {{"", "Current loan", "offer \"B\", fixed"},
             {"Total interest against the first", "", "-1,234.56"},
             {"Payment", "599.55"}},
};

// Each column starts on the first zone past the widest text of the column before, so columns
// line up whatever their texts.
TEST(TitledTableTest, TheReportPutsEachColumnOnAZoneOfItsOwn) {
    RecordingFacility out;
    WriteTableReport(out, kTable, "example.org");
    const std::vector<std::string> expected = {
        "",
        "              Loan Comparison - example.org",
        "",
        "                                                        Current loan  offer \"B\", fixed",
        "              Total interest against the first                        -1,234.56",
        "              Payment                                   599.55",
    };
    EXPECT_EQ(out.Lines(), expected);
    EXPECT_EQ(out.ReservedWidth(), 86);
    EXPECT_EQ(TableReportLines(kTable), static_cast<std::int64_t>(expected.size()));
    EXPECT_FALSE(out.DocumentEnded());
}

TEST(TitledTableTest, CsvHasEveryRowAsWideAsTheHeadingsQuotedWhereNeeded) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteTableCsv(buffer, kTable);
    EXPECT_EQ(buffer.data().toStdString(),
              ",Current loan,\"offer \"\"B\"\", fixed\"\r\n"
              "Total interest against the first,,\"-1,234.56\"\r\n"
              "Payment,599.55,\r\n");
}

}  // namespace
}  // namespace tavrino::print

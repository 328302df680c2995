// A table of texts as CSV: the form the loan comparison is saved in for a spreadsheet.
#include "titled_table.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace tavrino::print {
namespace {

const TitledTable kTable{
    .title = "Loan Comparison",
    .rows = {{"", "Current loan", "offer \"B\", fixed"},
             {"Total interest against the first", "", "-1,234.56"},
             {"Payment", "599.55"}},
};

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

#include "schedule_csv.h"

#include <charconv>

#include "csv_writer.h"
#include "file_output.h"
#include "loan_error.h"
#include "plain_money.h"

namespace tavrino::print {

namespace {

// Written out in pieces of about this size, so memory stays flat however long the schedule.
constexpr std::size_t kPieceBytes = 1 << 20;

void WriteAmounts(CsvWriter& csv, const ScheduleRow& row, bool withBalance) {
    for (const double amount : {row.Payment, row.Interest, row.Principal}) {
        AppendPlainMoney(csv.UnquotedField(), amount);
    }
    std::string& balance = csv.UnquotedField();
    if (withBalance) {
        AppendPlainMoney(balance, row.Balance);
    }
}

}  // namespace

void WriteScheduleCsv(QIODevice& out, const AmortizationSchedule& schedule, std::int32_t n,
                      const WorkControl& control) {
    const std::int64_t lastRow = std::int64_t{n} + 1;
    if (n < 0 || schedule.RowCount() < lastRow) {
        throw LoanError("the schedule does not hold the rows of its periods and totals");
    }
    CsvWriter csv;
    for (const char* heading : {"Period", "Payment", "Interest", "Principal", "Balance"}) {
        csv.Field(heading);
    }
    csv.EndRow();

    char number[24];
    for (std::int64_t k = 1; k <= lastRow; ++k) {
        const ScheduleRow row = schedule.Row(k);
        // As the grid: its own row number, and in the totals row a label and no balance.
        const bool totals = k == lastRow;
        if (totals) {
            csv.Field("Total");
        } else {
            csv.UnquotedField().append(number,
                                       std::to_chars(number, number + sizeof number, k).ptr);
        }
        WriteAmounts(csv, row, !totals);
        csv.EndRow();
        if (csv.Text().size() >= kPieceBytes) {
            files::WriteBytes(out, csv.Text());
            csv.Clear();
        }
        control.Step(static_cast<double>(k) / static_cast<double>(lastRow));
    }
    files::WriteBytes(out, csv.Text());
}

}  // namespace tavrino::print

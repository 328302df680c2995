#include "dated_flows_csv.h"

#include <QByteArray>
#include <string>
#include <string_view>

#include "analysis_options.h"
#include "command_numbers.h"
#include "csv_reader.h"

namespace tavrino::cli {

namespace {

constexpr std::size_t kRowsPerPiece = 64 * 1024;

std::chrono::sys_days FlowDate(std::string_view text) {
    return std::chrono::sys_days{ParseDate(text)};
}

bool IsHeader(const CsvRow& row) {
    return row.size() == 2 && QByteArray::fromStdString(row[0]).toLower() == "date" &&
           QByteArray::fromStdString(row[1]).toLower() == "amount";
}

DatedFlow FlowOf(const CsvRow& row) {
    if (row.size() != 2) {
        throw InputError("the row has " + std::to_string(row.size()) +
                         " fields, not the two of date,amount");
    }
    return {FlowDate(row[0]), ParseNumber(row[1])};
}

}  // namespace

std::vector<DatedFlow> ReadDatedFlows(QIODevice& in) {
    CsvRecords records(in);
    std::vector<DatedFlow> flows;
    std::size_t rowNumber = 0;
    bool first = true;
    for (std::string piece = records.Next(kRowsPerPiece); !piece.empty();
         piece = records.Next(kRowsPerPiece)) {
        for (const CsvRow& row : CsvRows(piece)) {
            ++rowNumber;
            if (first && IsHeader(row)) {
                first = false;
                continue;
            }
            first = false;
            try {
                flows.push_back(FlowOf(row));
            } catch (const InputError& error) {
                throw InputError("row " + std::to_string(rowNumber) + ": " + error.what());
            }
        }
    }
    return flows;
}

}  // namespace tavrino::cli

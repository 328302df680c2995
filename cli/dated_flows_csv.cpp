#include "dated_flows_csv.h"

#include <QByteArrayView>
#include <algorithm>
#include <string>
#include <string_view>

#include "analysis_options.h"
#include "command_numbers.h"
#include "csv_reader.h"
#include "large_array.h"

namespace tavrino::cli {

namespace {

constexpr std::size_t kRowsPerPiece = 64 * 1024;

std::chrono::sys_days FlowDate(std::string_view text) {
    return std::chrono::sys_days{ParseDate(text)};
}

bool IsHeader(const CsvRecords::Record& row) {
    const auto named = [](std::string_view field, QByteArrayView name) {
        return QByteArrayView(field).compare(name, Qt::CaseInsensitive) == 0;
    };
    return row.Size() == 2 && named(row[0], "date") && named(row[1], "amount");
}

DatedFlow FlowOf(const CsvRecords::Record& row) {
    if (row.Fault() != CsvFault::None) {
        throw InputError(row.FaultText());
    }
    if (row.Size() != 2) {
        throw InputError("the row has " + std::to_string(row.Size()) +
                         " fields, not the two of date,amount");
    }
    return {FlowDate(row[0]), ParseNumber(row[1])};
}

}  // namespace

std::vector<DatedFlow> ReadDatedFlows(QIODevice& in) {
    CsvReader reader(in);
    CsvRecords records;
    std::vector<DatedFlow> flows;
    std::size_t rowNumber = 0;
    bool first = true;
    for (reader.Read(records, kRowsPerPiece); records.Size() > 0;
         reader.Read(records, kRowsPerPiece)) {
        for (std::size_t record = 0; record < records.Size(); ++record) {
            const CsvRecords::Record row = records[record];
            ++rowNumber;
            if (first && IsHeader(row)) {
                first = false;
                continue;
            }
            first = false;
            if (flows.size() == flows.capacity()) {
                flows.reserve(std::max<std::size_t>(1024, 2 * flows.capacity()));
                PreferLargePages(flows);
            }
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

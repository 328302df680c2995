#include "titled_table.h"

#include <algorithm>

#include "csv_writer.h"
#include "file_output.h"

namespace tavrino::print {

void WriteTableCsv(QIODevice& out, const TitledTable& table) {
    CsvWriter csv;
    const std::size_t columns = table.rows.empty() ? 0 : table.rows.front().size();
    for (const std::vector<std::string>& row : table.rows) {
        for (std::size_t col = 0; col < std::max(columns, row.size()); ++col) {
            csv.Field(col < row.size() ? row[col] : std::string());
        }
        csv.EndRow();
    }
    files::WriteBytes(out, csv.Text());
}

}  // namespace tavrino::print

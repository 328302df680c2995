#include "titled_table.h"

#include <algorithm>

#include "csv_writer.h"
#include "file_output.h"
#include "line_width_meter.h"
#include "print_line.h"

namespace tavrino::print {

namespace {

// The column where each column of the table starts: the first in zone 1, as in the other reports,
// each next one on the first zone start past the widest text of the one before.
std::vector<int> ColumnStarts(const TitledTable& table) {
    std::vector<int> widths;
    for (const std::vector<std::string>& row : table.rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t col = 0; col < row.size(); ++col) {
            widths[col] = std::max(widths[col], PrintLine::Width(row[col]));
        }
    }
    std::vector<int> starts;
    int start = kZoneWidth;
    for (const int width : widths) {
        starts.push_back(start);
        start = ((start + width) / kZoneWidth + 1) * kZoneWidth;
    }
    return starts;
}

// The cells at their columns: a line of the facility's own keeps count of where the zone advances
// lead.
void WriteRow(PrinterFacility& out, const std::vector<std::string>& row,
              const std::vector<int>& starts) {
    PrintLine line(kZoneWidth);
    for (std::size_t col = 0; col < row.size(); ++col) {
        while (line.Column() < starts[col]) {
            line.ZoneAdvance();
            out.ZoneAdvance();
        }
        line.WriteItem(row[col]);
        out.WriteItem(row[col]);
    }
    out.EndLine();
}

void WriteLines(PrinterFacility& out, const TitledTable& table, std::string_view publisherName) {
    out.EndLine();
    out.ZoneAdvance();
    out.WriteItem(table.title + " - " + std::string(publisherName));
    out.EndLine();
    out.EndLine();
    const std::vector<int> starts = ColumnStarts(table);
    for (const std::vector<std::string>& row : table.rows) {
        WriteRow(out, row, starts);
    }
}

}  // namespace

void WriteTableReport(PrinterFacility& out, const TitledTable& table,
                      std::string_view publisherName) {
    out.ReserveWidth(
        WidestLine([&](PrinterFacility& meter) { WriteLines(meter, table, publisherName); }));
    WriteLines(out, table, publisherName);
}

std::int64_t TableReportLines(const TitledTable& table) {
    // A blank line, the title, a blank line, then a line a row.
    return 3 + static_cast<std::int64_t>(table.rows.size());
}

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

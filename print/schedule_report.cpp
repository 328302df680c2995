/*
 * Prints the amortization schedule as a table of five zone-aligned columns: title, headings,
 * schedule rows 1 to n + 1, and an end line. A measuring pass first writes the heading, one row of
 * each column's widest text and the end to a meter, and the widest line found is reserved on the
 * facility. Rows are then read and formatted one at a time.
 */
#include "schedule_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "line_width_meter.h"
#include "print_line.h"

namespace tavrino::print {

namespace {

// The texts of one row: Period, Payment, Interest, Principal and Balance.
using RowTexts = std::array<std::string, 5>;

void WriteInZone(PrinterFacility& out, std::string_view item) {
    out.ZoneAdvance();
    out.WriteItem(item);
}

void WriteHeading(PrinterFacility& out, std::string_view publisherName) {
    out.EndLine();
    WriteInZone(out, "Amortization Table - " + std::string(publisherName));
    out.EndLine();
    out.EndLine();
    for (const char* heading : {"Period", "Payment", "Interest", "Principal", "Balance"}) {
        WriteInZone(out, heading);
    }
    out.EndLine();
}

void WriteRow(PrinterFacility& out, const RowTexts& texts) {
    for (const std::string& text : texts) {
        WriteInZone(out, text);
    }
    out.EndLine();
}

void WriteEnd(PrinterFacility& out) {
    out.EndLine();
    WriteInZone(out, "-- End of Table --");
    out.EndLine();
}

RowTexts TextsOf(const ScheduleRow& row, const NumberFormat& format) {
    return {PictureText(row.Period, CountPicture, format),
            PictureText(row.Payment, MoneyPicture, format),
            PictureText(row.Interest, MoneyPicture, format),
            PictureText(row.Principal, MoneyPicture, format),
            PictureText(row.Balance, MoneyPicture, format)};
}

// The widest text each column will print. A picture's text grows with the size of the number,
// and a minus sign adds one, so the widest text of a column is that of its largest or of its
// smallest figure.
RowTexts WidestTexts(const LoanState& state, std::int64_t lastRow, const NumberFormat& format) {
    // Only rows that the report will print and the schedule holds are scanned; an empty range
    // gives five empty texts.
    const std::int64_t rows = std::min(lastRow, state.Schedule.RowCount());
    if (rows < 1) {
        return {};
    }
    // Minimum and maximum are taken per field, not per row, so smallest and largest may mix
    // figures from different rows; only their texts are used.
    ScheduleRow smallest = state.Schedule.Row(1);
    ScheduleRow largest = smallest;
    for (std::int64_t k = 2; k <= rows; ++k) {
        const ScheduleRow row = state.Schedule.Row(k);
        smallest.Period = std::min(smallest.Period, row.Period);
        largest.Period = std::max(largest.Period, row.Period);
        for (double ScheduleRow::*figure : {&ScheduleRow::Payment, &ScheduleRow::Interest,
                                            &ScheduleRow::Principal, &ScheduleRow::Balance}) {
            smallest.*figure = std::min(smallest.*figure, row.*figure);
            largest.*figure = std::max(largest.*figure, row.*figure);
        }
    }
    RowTexts widest = TextsOf(smallest, format);
    const RowTexts others = TextsOf(largest, format);
    for (std::size_t col = 0; col < widest.size(); ++col) {
        if (PrintLine::Width(others[col]) > PrintLine::Width(widest[col])) {
            widest[col] = others[col];
        }
    }
    return widest;
}

}  // namespace

std::int64_t ScheduleReportLines(const LoanState& state) {
    constexpr int kHeadingLines = 4;
    constexpr int kEndLines = 2;
    // The heading is four lines (blank, title, blank, column headings) and the end two; a negative
    // n counts as no rows. For n = 360: 4 + 361 + 2 = 367; for n = -5, max(-4, 0) gives 4 + 0 + 2
    // = 6.
    return kHeadingLines + std::max<std::int64_t>(std::int64_t{state.n} + 1, 0) + kEndLines;
}

void WriteScheduleReport(PrinterFacility& out, const LoanState& state, const NumberFormat& format,
                         std::string_view publisherName) {
    // 64 bits: n + 1 overflows 32 bits when n is the largest 32-bit number.
    const std::int64_t lastRow = std::int64_t{state.n} + 1;
    // The meter sees the same heading and end as the real pass but only one row, built from the
    // widest texts, so the reserved width covers every row without formatting the whole schedule
    // twice.
    out.ReserveWidth(WidestLine([&](PrinterFacility& meter) {
        WriteHeading(meter, publisherName);
        WriteRow(meter, WidestTexts(state, lastRow, format));
        WriteEnd(meter);
    }));

    WriteHeading(out, publisherName);
    // Each row is read as it is written; a row the schedule lacks fails here, after the earlier
    // lines have already gone out.
    for (std::int64_t k = 1; k <= lastRow; ++k) {
        WriteRow(out, TextsOf(state.Schedule.Row(k), format));
    }
    WriteEnd(out);
}

Report ScheduleReport(const LoanState& state, const ReportStyle& style) {
    return {[&state, style](PrinterFacility& out) {
                WriteScheduleReport(out, state, style.format, style.publisherName);
            },
            ScheduleReportLines(state)};
}

}  // namespace tavrino::print

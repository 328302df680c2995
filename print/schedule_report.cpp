#include "schedule_report.h"

#include <cstdint>
#include <string>

namespace tavrino::print {

void WriteScheduleReport(PrinterFacility& out, const LoanState& state, const NumberFormat& format,
                         std::string_view publisherName) {
    const auto writeInZone = [&out](std::string_view item) {
        out.ZoneAdvance();
        out.WriteItem(item);
    };
    const auto money = [&format](double value) { return PictureText(value, MoneyPicture, format); };

    out.EndLine();
    writeInZone("Amortization Table - " + std::string(publisherName));
    out.EndLine();
    out.EndLine();
    for (const char* heading : {"Period", "Payment", "Interest", "Principal", "Balance"}) {
        writeInZone(heading);
    }
    out.EndLine();

    // 64 bits: n + 1 overflows 32 bits when n is the largest 32-bit number.
    const std::int64_t lastRow = std::int64_t{state.n} + 1;
    for (std::int64_t k = 1; k <= lastRow; ++k) {
        const ScheduleRow row = state.Schedule.Row(k);
        writeInZone(PictureText(row.Period, CountPicture, format));
        writeInZone(money(row.Payment));
        writeInZone(money(row.Interest));
        writeInZone(money(row.Principal));
        writeInZone(money(row.Balance));
        out.EndLine();
    }

    out.EndLine();
    writeInZone("-- End of Table --");
    out.EndLine();
}

}  // namespace tavrino::print

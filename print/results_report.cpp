/*
 * Writes the loan results summary in two passes over the same line writer. The first pass goes to
 * a width meter so the facility can reserve the widest line, and the second pass writes to the
 * facility itself. Each line is built by zone advances from its start: the label after one
 * advance, then the value after further advances. ResultsReport wraps this in a Report whose
 * writer holds a reference to the state and a copy of the style.
 */
#include "results_report.h"

#include <string>

#include "line_width_meter.h"
#include "loan_totals.h"

namespace tavrino::print {

namespace {

// A line whose label stands in zone 2 and whose value starts `zones` zone advances after it.
void WriteLabelled(PrinterFacility& out, std::string_view label, int zones,
                   std::string_view value) {
    out.ZoneAdvance();
    out.WriteItem(label);
    for (int zone = 0; zone < zones; ++zone) {
        out.ZoneAdvance();
    }
    out.WriteItem(value);
}

void WriteResultLines(PrinterFacility& out, const LoanState& state, const NumberFormat& format,
                      std::string_view publisherName) {
    const auto money = [&format](double value) { return PictureText(value, MoneyPicture, format); };

    out.EndLine();
    out.ZoneAdvance();
    out.WriteItem("Tavrino Results - " + std::string(publisherName));
    out.EndLine();
    out.EndLine();

    WriteLabelled(out, "Present loan balance: ", 2, money(state.PV));
    out.EndLine();
    WriteLabelled(out, "Periodic payment: ", 2, money(state.pmt));
    out.EndLine();
    WriteLabelled(out, "Total duration: ", 2, PictureText(state.n, CountPicture, format));
    out.WriteItem(" ");
    out.WriteItem(state.PeriodName.View());
    out.EndLine();
    WriteLabelled(out, "Payment are made: ", 2, state.TimingName.View());
    out.EndLine();
    WriteLabelled(out, "Annual nominal interest rate: ", 1,
                  PictureText(state.i, RatePicture, format));
    out.WriteItem(" %");
    out.EndLine();
    WriteLabelled(out, "Future balance of loan: ", 2, money(state.FV));
    out.EndLine();
    out.EndLine();

    // Each total is worked out as its line is written, so a total that fails stops the report
    // right there.
    WriteLabelled(out, "Total payments:", 2, money(TotalPayments(state)));
    out.EndLine();
    WriteLabelled(out, "Total interest:", 2, money(TotalInterest(state)));
    out.EndLine();
}

}  // namespace

void WriteResultsReport(PrinterFacility& out, const LoanState& state, const NumberFormat& format,
                        std::string_view publisherName) {
    // WidestLine runs the same writer against a meter and measures its widest line, so the
    // reserved width matches what the second pass writes; both passes must produce identical lines
    // for that to hold.
    out.ReserveWidth(WidestLine(
        [&](PrinterFacility& meter) { WriteResultLines(meter, state, format, publisherName); }));
    WriteResultLines(out, state, format, publisherName);
}

Report ResultsReport(const LoanState& state, const ReportStyle& style) {
    // The lambda keeps a reference to the state, so the state must outlive the Report; the style
    // is copied, so the caller's style may go.
    return {[&state, style](PrinterFacility& out) {
                WriteResultsReport(out, state, style.format, style.publisherName);
            },
            kResultsReportLines};
}

}  // namespace tavrino::print

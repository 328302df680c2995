#include "print_commands.h"

#include <QApplication>

#include "cups_printer_facility.h"
#include "print_job.h"
#include "publisher.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_report.h"

namespace tavrino::ui {

// A new document on the system's default printer, with no dialog and no setting of its own. A
// cancelled document is withdrawn: nothing of it reaches the printer.
void PrintReportCommand(QWidget* parent, const print::ReportWriter& writeReport,
                        const PrintWork& work) {
    print::CupsPrinterFacility facility;
    if (RunPrintJob(
            parent, facility, writeReport, [] { QApplication::beep(); }, work) ==
        PrintOutcome::Cancelled) {
        facility.Discard();
    }
}

void PrintDocumentCommand(QWidget* parent, const print::DocumentWriter& write,
                          const QString& what) {
    print::CupsPrinterFacility facility;
    // The document is typeset whole, in one step: it has no lines to count.
    const ReportWriter typeset = [&](print::PrinterFacility&) { facility.PaintDocument(write); };
    if (RunPrintJob(parent, facility, typeset, [] { QApplication::beep(); }, {what, 1}) ==
        PrintOutcome::Cancelled) {
        facility.Discard();
    }
}

void PrintResultsCommand(QWidget* parent, const LoanState& state) {
    PrintReportCommand(parent,
                       [&state](print::PrinterFacility& out) {
                           print::WriteResultsReport(out, state, print::RegionalNumberFormat(),
                                                     print::kPublisherSiteName);
                       },
                       {QStringLiteral("Printing the results"), print::kResultsReportLines});
}

void PrintScheduleCommand(QWidget* parent, const LoanState& state) {
    PrintReportCommand(
        parent,
        [&state](print::PrinterFacility& out) {
            print::WriteScheduleReport(out, state, print::RegionalNumberFormat(),
                                       print::kPublisherSiteName);
        },
        {QStringLiteral("Printing the amortization table"), print::ScheduleReportLines(state)});
}

}  // namespace tavrino::ui

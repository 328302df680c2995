#include "print_commands.h"

#include <QApplication>

#include "cups_printer_facility.h"
#include "print_job.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_report.h"

namespace tavrino::ui {

// A new document on the system's default printer, with no dialog and no setting of its own. A
// cancelled document is withdrawn: nothing of it reaches the printer.
void PrintReportCommand(QWidget* parent, const print::Report& report, const QString& what) {
    print::CupsPrinterFacility facility;
    if (RunPrintJob(
            parent, facility, report, [] { QApplication::beep(); }, what) ==
        PrintOutcome::Cancelled) {
        facility.Discard();
    }
}

void PrintDocumentCommand(QWidget* parent, const print::DocumentWriter& write,
                          const QString& what) {
    print::CupsPrinterFacility facility;
    // The document is typeset whole, in one step: it has no lines to count.
    const print::Report typeset{[&](print::PrinterFacility&) { facility.PaintDocument(write); }, 1};
    if (RunPrintJob(
            parent, facility, typeset, [] { QApplication::beep(); }, what) ==
        PrintOutcome::Cancelled) {
        facility.Discard();
    }
}

void PrintResultsCommand(QWidget* parent, const LoanState& state) {
    PrintReportCommand(parent, print::ResultsReport(state, print::RegionalReportStyle()),
                       QStringLiteral("Printing the results"));
}

void PrintScheduleCommand(QWidget* parent, const LoanState& state) {
    PrintReportCommand(parent, print::ScheduleReport(state, print::RegionalReportStyle()),
                       QStringLiteral("Printing the amortization table"));
}

}  // namespace tavrino::ui

#include "print_commands.h"

#include <QApplication>

#include "cups_printer_facility.h"
#include "print_job.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_report.h"

namespace tavrino::print {

namespace {

// A new document on the system's default printer, with no dialog and no setting of its own.
void PrintOnDefaultPrinter(QWidget* parent, const ReportWriter& writeReport) {
    CupsPrinterFacility facility;
    RunPrintJob(parent, facility, writeReport, [] { QApplication::beep(); });
}

}  // namespace

void PrintResultsCommand(QWidget* parent, const LoanState& state) {
    PrintOnDefaultPrinter(parent, [&state](PrinterFacility& out) {
        WriteResultsReport(out, state, ui::RegionalNumberFormat());
    });
}

void PrintScheduleCommand(QWidget* parent, const LoanState& state) {
    PrintOnDefaultPrinter(parent, [&state](PrinterFacility& out) {
        WriteScheduleReport(out, state, ui::RegionalNumberFormat());
    });
}

}  // namespace tavrino::print

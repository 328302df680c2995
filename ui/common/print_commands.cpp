#include "print_commands.h"

#include <QApplication>

#include "cups_printer_facility.h"
#include "print_job.h"
#include "publisher.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_report.h"

namespace tavrino::ui {

// A new document on the system's default printer, with no dialog and no setting of its own.
void PrintReportCommand(QWidget* parent, const print::ReportWriter& writeReport) {
    print::CupsPrinterFacility facility;
    RunPrintJob(parent, facility, writeReport, [] { QApplication::beep(); });
}

void PrintResultsCommand(QWidget* parent, const LoanState& state) {
    PrintReportCommand(parent, [&state](print::PrinterFacility& out) {
        print::WriteResultsReport(out, state, RegionalNumberFormat(), kPublisherSiteName);
    });
}

void PrintScheduleCommand(QWidget* parent, const LoanState& state) {
    PrintReportCommand(parent, [&state](print::PrinterFacility& out) {
        print::WriteScheduleReport(out, state, RegionalNumberFormat(), kPublisherSiteName);
    });
}

}  // namespace tavrino::ui

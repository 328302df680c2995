#include "print_job.h"

#include <exception>

#include "busy_cursor.h"
#include "message_boxes.h"

namespace tavrino::ui {

namespace {

// Writes and ends the document; false when anything failed on the way.
bool WriteDocument(print::PrinterFacility& facility, const ReportWriter& writeReport) {
    const BusyCursor busy;
    try {
        writeReport(facility);
        facility.EndDocument();
        return true;
    } catch (const std::exception&) {
        // Every failure, of the printer, of the schedule or of memory, ends in the one message.
        return false;
    }
}

}  // namespace

void RunPrintJob(QWidget* parent, print::PrinterFacility& facility, const ReportWriter& writeReport,
                 const std::function<void()>& beep) {
    if (WriteDocument(facility, writeReport)) {
        beep();
    } else {
        ShowErrorBox(parent, QString::fromUtf8(kPrintErrorText));
    }
}

}  // namespace tavrino::ui

#include "print_job.h"

#include <QApplication>
#include <QCursor>
#include <exception>

#include "message_boxes.h"

namespace tavrino::print {

namespace {

// The busy cursor, from construction until the end of the scope.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Writes and ends the document; false when anything failed on the way.
bool WriteDocument(PrinterFacility& facility, const ReportWriter& writeReport) {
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

void RunPrintJob(QWidget* parent, PrinterFacility& facility, const ReportWriter& writeReport,
                 const std::function<void()>& beep) {
    if (WriteDocument(facility, writeReport)) {
        beep();
    } else {
        ui::ShowErrorBox(parent, QString::fromUtf8(kPrintErrorText));
    }
}

}  // namespace tavrino::print

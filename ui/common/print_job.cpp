#include "print_job.h"

#include <exception>

#include "long_work.h"
#include "message_boxes.h"
#include "progress_facility.h"

namespace tavrino::ui {

namespace {

// Writes and ends the document.
PrintOutcome WriteDocument(QWidget* parent, print::PrinterFacility& facility,
                           const ReportWriter& writeReport, const PrintWork& work) {
    LongWork longWork(parent, work.what, work.lines);
    print::ProgressFacility counted(facility, longWork.Progress());
    try {
        writeReport(counted);
        facility.EndDocument();
        return PrintOutcome::Printed;
    } catch (const print::WorkStopped&) {
        return PrintOutcome::Cancelled;
    } catch (const std::exception&) {
        // Every failure, of the printer, of the schedule or of memory, ends in the one message.
        return PrintOutcome::Failed;
    }
}

}  // namespace

PrintOutcome RunPrintJob(QWidget* parent, print::PrinterFacility& facility,
                         const ReportWriter& writeReport, const std::function<void()>& beep,
                         const PrintWork& work) {
    // The busy cursor and the progress dialog are gone before the beep or the box.
    const PrintOutcome outcome = WriteDocument(parent, facility, writeReport, work);
    if (outcome == PrintOutcome::Printed) {
        beep();
    } else if (outcome == PrintOutcome::Failed) {
        ShowErrorBox(parent, QString::fromUtf8(kPrintErrorText));
    }
    return outcome;
}

}  // namespace tavrino::ui

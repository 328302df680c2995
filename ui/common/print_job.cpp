#include "print_job.h"

#include <exception>

#include "long_work.h"
#include "message_boxes.h"
#include "printer_facility.h"
#include "progress_facility.h"

namespace tavrino::ui {

namespace {

struct Written {
    PrintOutcome outcome;
    QString printerReason;  // why the printer failed, where it says
};

// Writes and ends the document.
Written WriteDocument(QWidget* parent, print::PrinterFacility& facility,
                      const print::Report& report, const QString& what) {
    LongWork longWork(parent, what, report.lines);
    const WorkControl control = longWork.Control();
    print::ProgressFacility counted(facility, control, report.lines);
    try {
        report.write(counted);
        facility.EndDocument();
        return {PrintOutcome::Printed, {}};
    } catch (const WorkStopped&) {
        return {PrintOutcome::Cancelled, {}};
    } catch (const print::PrintError& error) {
        return {PrintOutcome::Failed, QString::fromStdString(error.what())};
    } catch (const std::exception&) {
        // Every failure, of the printer, of the schedule or of memory, ends in the one message.
        return {PrintOutcome::Failed, {}};
    }
}

}  // namespace

PrintOutcome RunPrintJob(QWidget* parent, print::PrinterFacility& facility,
                         const print::Report& report, const std::function<void()>& beep,
                         const QString& what) {
    // The busy cursor and the progress dialog are gone before the beep or the box.
    const Written written = WriteDocument(parent, facility, report, what);
    if (written.outcome == PrintOutcome::Printed) {
        beep();
    } else if (written.outcome == PrintOutcome::Failed) {
        ShowErrorBox(parent, QString::fromUtf8(kPrintErrorText), written.printerReason);
    }
    return written.outcome;
}

}  // namespace tavrino::ui

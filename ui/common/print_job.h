#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "report_writer.h"

class QWidget;

namespace tavrino::ui {

using print::ReportWriter;

// The text of the box that reports every failure of a print command.
inline constexpr char kPrintErrorText[] = "A print error occured";

// What a print job does, for the progress dialog of a long one: what it prints, and how many
// lines its report has.
struct PrintWork {
    QString what;
    std::int64_t lines = 0;
};

enum class PrintOutcome { Printed, Failed, Cancelled };

// One print command from start to end: writes the report as LongWork (the busy cursor, and a
// progress dialog with Cancel if it runs long), ends the document and then sounds `beep`. On any
// failure it writes nothing more, does not end the document and does not beep: it shows "A print
// error occured" in the error box over `parent`, the printer's reason (where it gives one) as
// the box's details, and returns once the user has closed it. When the
// user cancels, it writes nothing more and neither beeps nor shows a box; the caller withdraws
// the document.
PrintOutcome RunPrintJob(QWidget* parent, print::PrinterFacility& facility,
                         const ReportWriter& writeReport, const std::function<void()>& beep,
                         const PrintWork& work);

}  // namespace tavrino::ui

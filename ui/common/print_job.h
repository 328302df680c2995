#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "report.h"

class QWidget;

namespace tavrino::ui {

// The text of the box that reports every failure of a print command.
inline constexpr char kPrintErrorText[] = "A print error occured";

enum class PrintOutcome { Printed, Failed, Cancelled };

// One print command from start to end: writes the report as LongWork doing `what` (the busy
// cursor, and a progress dialog with Cancel if it runs long), ends the document and then sounds
// `beep`. On any failure it writes nothing more, does not end the document and does not beep: it
// shows "A print error occured" in the error box over `parent`, the printer's reason (where it
// gives one) as the box's details, and returns once the user has closed it. When the user cancels,
// it writes nothing more and neither beeps nor shows a box; the caller withdraws the document.
PrintOutcome RunPrintJob(QWidget* parent, print::PrinterFacility& facility,
                         const print::Report& report, const std::function<void()>& beep,
                         const QString& what);

}  // namespace tavrino::ui

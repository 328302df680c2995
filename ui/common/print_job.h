#pragma once

#include <functional>

#include "report_writer.h"

class QWidget;

namespace tavrino::ui {

using print::ReportWriter;

// The text of the box that reports every failure of a print command.
inline constexpr char kPrintErrorText[] = "A print error occured";

// One print command from start to end: writes the report with the busy cursor showing, ends the
// document and then sounds `beep`. On any failure it writes nothing more, does not end the
// document and does not beep: it shows "A print error occured" in the error box over `parent`
// and returns once the user has closed it.
void RunPrintJob(QWidget* parent, print::PrinterFacility& facility, const ReportWriter& writeReport,
                 const std::function<void()>& beep);

}  // namespace tavrino::ui

#pragma once

#include "loan_state.h"
#include "print_job.h"
#include "typeset_document.h"

class QWidget;

namespace tavrino::ui {

// The two print commands. Each writes its report to the system's default printer and sounds the
// beep once the document is handed over; on any failure it shows "A print error occured" in a
// modal box over `parent` and ends.
void PrintResultsCommand(QWidget* parent, const LoanState& state);
void PrintScheduleCommand(QWidget* parent, const LoanState& state);

// The print command of another report, in the same way; `what` tells what is printed, for the
// progress of a long one.
void PrintReportCommand(QWidget* parent, const print::Report& report, const QString& what);

// The print command of a typeset report, which `write` writes; `what` tells what is printed.
void PrintDocumentCommand(QWidget* parent, const print::DocumentWriter& write, const QString& what);

}  // namespace tavrino::ui

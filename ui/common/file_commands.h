#pragma once

#include <QString>
#include <functional>

#include "loan_state.h"

class QIODevice;
class QWidget;

namespace tavrino::ui {

// The files a schedule is saved as: the schedule as CSV, as the grid shows it; or the results
// report and the schedule report in one PDF, as printed.
enum class ScheduleFile { Csv, Pdf };

// The commands that save what the windows show. Each asks for a file in a dialog over `parent`
// (which asks before it replaces a file), and writes it whole or not at all, with the busy cursor
// showing. A failure shows a message naming the file and the reason, and leaves no file of its
// own: a file that was there stays as it was.

// Save Results as PDF...: the results report of the loan state, as the Print button prints it.
void SaveResultsCommand(QWidget* parent, const LoanState& state);

// Save as CSV... and Save as PDF...: the dialog offers both kinds, `preselected` first. When the
// state holds no schedule for its periods (no solve yet, or a number of periods typed since),
// it says so instead.
void SaveScheduleCommand(QWidget* parent, const LoanState& state, ScheduleFile preselected);

// Writes the file at `path` whole or not at all, as the commands above do once a file is chosen:
// with the busy cursor showing, and a message over `parent` naming the file and the reason when
// it fails.
void SaveFile(QWidget* parent, const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace tavrino::ui

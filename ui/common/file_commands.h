#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "loan_state.h"
#include "report_writer.h"
#include "typeset_document.h"
#include "work_control.h"

class QIODevice;
class QWidget;

namespace tavrino::ui {

// The files a schedule is saved as: the schedule as CSV, as the grid shows it; or the results
// report and the schedule report in one PDF, as printed.
enum class ScheduleFile { Csv, Pdf };

// The commands that save what the windows show. Each asks for a file in a dialog over `parent`
// (which asks before it replaces a file), and writes it whole or not at all, with the busy cursor
// showing. A failure shows a message naming the file and the reason, and leaves no file of its
// own: a file that was there stays as it was. A long one shows its progress and can be cancelled,
// which leaves no file either.

// Save Results as PDF...: the results report of the loan state, as the Print button prints it.
void SaveResultsCommand(QWidget* parent, const LoanState& state);

// Save as CSV... and Save as PDF...: the dialog offers both kinds, `preselected` first. When the
// state holds no schedule for its periods (no solve yet, or a number of periods typed since),
// it says so instead.
void SaveScheduleCommand(QWidget* parent, const LoanState& state, ScheduleFile preselected);

// What Save Schedule does once the file is chosen: writes the schedule to `path`, as LongWork (a
// long one shows its progress and can be cancelled, leaving no file).
void SaveScheduleTo(QWidget* parent, const LoanState& state, const QString& path,
                    ScheduleFile kind);

// Writes the file at `path` whole or not at all, as the commands above do once a file is chosen:
// as LongWork doing `what` over `lines` lines, `write` on its worker thread (the busy cursor; a
// progress dialog with Cancel when it runs long, a cancel leaving no file), and with a message
// over `parent` naming the file and the reason when it fails. `write` touches no widget.
void SaveFile(QWidget* parent, const QString& path, const QString& what, std::int64_t lines,
              const std::function<void(QIODevice&, const WorkControl&)>& write);

// Save as PDF... and Save as CSV... of another window's report: the typeset report `write`
// writes, as its print command prints it, titled `title` in the file, or the CSV that `write`
// writes (it fails with std::runtime_error); the dialog offers `suggestedName` (no suffix);
// `what` and `lines` as for SaveFile.
void SaveDocumentPdfCommand(QWidget* parent, const QString& caption, const QString& suggestedName,
                            const QString& what, const QString& title,
                            const print::DocumentWriter& write);
void SaveCsvCommand(QWidget* parent, const QString& caption, const QString& suggestedName,
                    const QString& what, std::int64_t lines,
                    const std::function<void(QIODevice&)>& write);

}  // namespace tavrino::ui

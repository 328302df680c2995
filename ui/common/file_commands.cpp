#include "file_commands.h"

#include <QWidget>
#include <functional>

#include "file_output.h"
#include "long_work.h"
#include "message_boxes.h"
#include "pdf_file.h"
#include "regional_format.h"
#include "results_report.h"
#include "save_file_dialog.h"
#include "schedule_csv.h"
#include "schedule_report.h"
#include "suggested_file_name.h"

namespace tavrino::ui {

namespace {

const FileKind kCsv{QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv")};
const FileKind kPdf{QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf")};

void SavePdf(QWidget* parent, const QString& path, const QString& what,
             const std::vector<print::Report>& reports) {
    std::int64_t lines = 0;
    for (const print::Report& report : reports) {
        lines += report.lines;
    }
    SaveFile(parent, path, what, lines, [&reports](QIODevice& out, const WorkControl& control) {
        print::WriteReportsPdf(out, print::FilePaper(), reports, control);
    });
}

// Where a file is written: on a worker thread, or on this one where the writing paints through
// widgets.
enum class WrittenOn { Worker, ThisThread };

void Save(QWidget* parent, const QString& path, const QString& what, std::int64_t lines,
          const std::function<void(QIODevice&, const WorkControl&)>& write, WrittenOn thread) {
    try {
        LongWork work(parent, what, lines);
        const auto writeFile = [&path, &write](const WorkControl& control) {
            files::WriteOutputFile(path, [&write, &control](QIODevice& out) {
                write(out, control);
                return true;
            });
        };
        if (thread == WrittenOn::Worker) {
            work.RunOnWorker(writeFile);
        } else {
            writeFile(work.Control());
        }
    } catch (const files::FileError& failure) {
        ShowErrorBox(
            parent,
            QStringLiteral("Could not save \"%1\": %2").arg(failure.Path(), failure.Reason()));
    }
}

bool HoldsSchedule(const LoanState& state) {
    return state.n >= 0 && state.Schedule.RowCount() >= std::int64_t{state.n} + 1;
}

}  // namespace

void SaveResultsCommand(QWidget* parent, const LoanState& state) {
    const ChosenFile file = AskFileToSave(parent, QStringLiteral("Save Results as PDF"), {kPdf}, 0,
                                          SuggestedFileName(QStringLiteral("results"), state));
    if (!file.path.isEmpty()) {
        SavePdf(parent, file.path, QStringLiteral("Saving the results"),
                {print::ResultsReport(state, print::RegionalReportStyle())});
    }
}

void SaveScheduleCommand(QWidget* parent, const LoanState& state, ScheduleFile preselected) {
    if (!HoldsSchedule(state)) {
        ShowErrorBox(parent,
                     QStringLiteral("There is no schedule to save: calculate the loan first."));
        return;
    }
    const ChosenFile file =
        AskFileToSave(parent, QStringLiteral("Save Schedule"), {kCsv, kPdf},
                      static_cast<int>(preselected), SuggestedFileName("schedule", state));
    if (file.path.isEmpty()) {
        return;
    }
    SaveScheduleTo(parent, state, file.path, static_cast<ScheduleFile>(file.kind));
}

void SaveScheduleTo(QWidget* parent, const LoanState& state, const QString& path,
                    ScheduleFile kind) {
    if (kind == ScheduleFile::Pdf) {
        const print::ReportStyle style = print::RegionalReportStyle();
        SavePdf(parent, path, QStringLiteral("Saving the amortization table"),
                {print::ResultsReport(state, style), print::ScheduleReport(state, style)});
        return;
    }
    SaveFile(parent, path, QStringLiteral("Saving the amortization table"),
             std::int64_t{state.n} + 2, [&state](QIODevice& out, const WorkControl& control) {
                 print::WriteScheduleCsv(out, state.Schedule, state.n, control);
             });
}

void SaveFile(QWidget* parent, const QString& path, const QString& what, std::int64_t lines,
              const std::function<void(QIODevice&, const WorkControl&)>& write) {
    Save(parent, path, what, lines, write, WrittenOn::Worker);
}

void SaveDocumentPdfCommand(QWidget* parent, const QString& caption, const QString& suggestedName,
                            const QString& what, const QString& title,
                            const print::DocumentWriter& write) {
    const ChosenFile file = AskFileToSave(parent, caption, {kPdf}, 0, suggestedName);
    if (!file.path.isEmpty()) {
        // A typeset report may hold a picture drawn through widgets.
        Save(
            parent, file.path, what, 1,
            [&](QIODevice& out, const WorkControl&) {
                print::WritePdf(out, print::FilePaper(), {.title = title}, {write});
            },
            WrittenOn::ThisThread);
    }
}

void SaveCsvCommand(QWidget* parent, const QString& caption, const QString& suggestedName,
                    const QString& what, std::int64_t lines,
                    const std::function<void(QIODevice&)>& write) {
    const ChosenFile file = AskFileToSave(parent, caption, {kCsv}, 0, suggestedName);
    if (!file.path.isEmpty()) {
        SaveFile(parent, file.path, what, lines,
                 [&write](QIODevice& out, const WorkControl&) { write(out); });
    }
}

}  // namespace tavrino::ui

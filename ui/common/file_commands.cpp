#include "file_commands.h"

#include <QWidget>
#include <functional>

#include "busy_cursor.h"
#include "file_output.h"
#include "message_boxes.h"
#include "pdf_file.h"
#include "publisher.h"
#include "regional_format.h"
#include "results_report.h"
#include "save_file_dialog.h"
#include "schedule_csv.h"
#include "schedule_report.h"

namespace tavrino::ui {

namespace {

const FileKind kCsv{QStringLiteral("CSV files (*.csv)"), QStringLiteral("csv")};
const FileKind kPdf{QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf")};

print::ReportWriter ResultsReport(const LoanState& state) {
    return [&state](print::PrinterFacility& out) {
        print::WriteResultsReport(out, state, RegionalNumberFormat(), kPublisherSiteName);
    };
}

print::ReportWriter ScheduleReport(const LoanState& state) {
    return [&state](print::PrinterFacility& out) {
        print::WriteScheduleReport(out, state, RegionalNumberFormat(), kPublisherSiteName);
    };
}

void SavePdf(QWidget* parent, const QString& path,
             const std::vector<print::ReportWriter>& reports) {
    SaveFile(parent, path, [&reports](QIODevice& out) {
        return print::WriteReportsPdf(out, print::FilePaper(), reports);
    });
}

bool HoldsSchedule(const LoanState& state) {
    return state.n >= 0 && state.Schedule.RowCount() >= std::int64_t{state.n} + 1;
}

}  // namespace

void SaveResultsCommand(QWidget* parent, const LoanState& state) {
    const ChosenFile file = AskFileToSave(parent, QStringLiteral("Save Results as PDF"), {kPdf}, 0);
    if (!file.path.isEmpty()) {
        SavePdf(parent, file.path, {ResultsReport(state)});
    }
}

void SaveScheduleCommand(QWidget* parent, const LoanState& state, ScheduleFile preselected) {
    if (!HoldsSchedule(state)) {
        ShowErrorBox(parent,
                     QStringLiteral("There is no schedule to save: calculate the loan first."));
        return;
    }
    const ChosenFile file = AskFileToSave(parent, QStringLiteral("Save Schedule"), {kCsv, kPdf},
                                          static_cast<int>(preselected));
    if (file.path.isEmpty()) {
        return;
    }
    if (static_cast<ScheduleFile>(file.kind) == ScheduleFile::Pdf) {
        SavePdf(parent, file.path, {ResultsReport(state), ScheduleReport(state)});
        return;
    }
    SaveFile(parent, file.path, [&state](QIODevice& out) {
        return print::WriteScheduleCsv(out, state.Schedule, state.n);
    });
}

void SaveFile(QWidget* parent, const QString& path, const std::function<bool(QIODevice&)>& write) {
    try {
        const BusyCursor busy;
        print::WriteFileAtomically(path, write);
    } catch (const print::FileError& failure) {
        ShowErrorBox(
            parent,
            QStringLiteral("Could not save \"%1\": %2").arg(failure.Path(), failure.Reason()));
    }
}

}  // namespace tavrino::ui

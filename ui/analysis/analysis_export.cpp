#include "analysis_export.h"

#include "analysis_chart_page.h"
#include "analysis_csv.h"
#include "analysis_report.h"
#include "analysis_text.h"
#include "cost_report.h"
#include "file_commands.h"
#include "long_work.h"
#include "pdf_file.h"
#include "plain_money.h"
#include "regional_format.h"
#include "save_file_dialog.h"
#include "suggested_file_name.h"
#include "titled_table.h"

namespace tavrino::ui {

namespace {

// In the order of AnalysisFile.
const QList<FileKind> kKinds = {
    {QStringLiteral("Schedule as CSV (*.csv)"), QStringLiteral("csv")},
    {QStringLiteral("Yearly summary as CSV (*.csv)"), QStringLiteral("csv")},
    {QStringLiteral("Summary, charts and tables as PDF (*.pdf)"), QStringLiteral("pdf")},
    {QStringLiteral("Cost of the loan as CSV (*.csv)"), QStringLiteral("csv")},
};

// Dates as the window shows them.
std::string WindowDate(std::chrono::sys_days date) {
    return DateText(date).toStdString();
}

// The cost figures as rows of a figure and its value, plain for a spreadsheet, then the notes.
print::TitledTable CostTable(const AnalysisResult& result) {
    print::TitledTable table{.title = "Cost of the Loan", .rows = {{"Figure", "Value"}}};
    for (print::CostLine& line :
         print::CostLines(*result.costs, *result.costFigures, print::kPlainNumberFormat)) {
        line.label.pop_back();  // its colon
        table.rows.push_back({std::move(line.label), std::move(line.value)});
    }
    table.rows.push_back({"Notes", print::CostNotesText()});
    return table;
}

std::vector<print::PdfPart> PdfParts(const AnalysisResult& result) {
    print::ReportStyle style = print::RegionalReportStyle();
    style.date = WindowDate;
    const LoanAnalysis& analysis = result.analysis;
    print::Report summary =
        print::AnalysisSummaryReport(result.loan, result.inputs, analysis, style);
    // The cost of the loan follows the summary, as on the command line.
    if (result.costFigures) {
        summary = print::Joined(std::move(summary),
                                print::CostReport(*result.costs, *result.costFigures, style));
    }
    return {
        std::move(summary),
        PaintedOnUserInterfaceThread(ChartPage(result)),
        print::YearlySummaryReport(analysis, style),
        print::AnalysisScheduleReport(analysis, style),
    };
}

// The loan and the day it was analysed.
QString PdfTitle(const AnalysisResult& result) {
    return QStringLiteral("Loan Analysis: %1, %2")
        .arg(LoanText(result.loan),
             DateText(std::chrono::sys_days{FromQDate(QDate::currentDate())}));
}

}  // namespace

void ExportAnalysisCommand(QWidget* parent, const AnalysisResult& result,
                           AnalysisFile preselected) {
    // The cost of the loan is offered while it has figures.
    const QList<FileKind> kinds = result.costFigures ? kKinds : kKinds.mid(0, kKinds.size() - 1);
    const ChosenFile file =
        AskFileToSave(parent, QStringLiteral("Export Loan Analysis"), kinds,
                      static_cast<int>(preselected), SuggestedFileName("analysis", result.loan));
    if (file.path.isEmpty()) {
        return;
    }
    const LoanAnalysis& analysis = result.analysis;
    const QString what = QStringLiteral("Exporting the loan analysis");
    // The heading and totals rows of each table.
    const std::int64_t rows = analysis.schedule.RowCount() + 2;
    const std::int64_t years = analysis.years.YearCount() + 2;
    switch (static_cast<AnalysisFile>(file.kind)) {
        case AnalysisFile::ScheduleCsv:
            SaveFile(parent, file.path, what, rows,
                     [&analysis](QIODevice& out, const WorkControl& control) {
                         print::WriteAnalysisScheduleCsv(out, analysis.schedule, control);
                     });
            break;
        case AnalysisFile::YearsCsv:
            SaveFile(parent, file.path, what, years,
                     [&analysis](QIODevice& out, const WorkControl& control) {
                         print::WriteYearlySummaryCsv(out, analysis, control);
                     });
            break;
        case AnalysisFile::Pdf: {
            const std::vector<print::PdfPart> parts = PdfParts(result);
            SaveFile(parent, file.path, what, print::PdfLines(parts),
                     [&result, &parts](QIODevice& out, const WorkControl& control) {
                         print::WritePdf(out, print::FilePaper(),
                                         {.title = PdfTitle(result), .numberedPages = true}, parts,
                                         control);
                     });
            break;
        }
        case AnalysisFile::CostsCsv:
            // One line a figure.
            SaveFile(parent, file.path, what, CostTable(result).rows.size(),
                     [&result](QIODevice& out, const WorkControl&) {
                         print::WriteTableCsv(out, CostTable(result));
                     });
            break;
    }
}

}  // namespace tavrino::ui

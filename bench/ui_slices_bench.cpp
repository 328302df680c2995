// The longest slice of work the user-interface thread does while a long schedule is saved or
// printed: the longest the event loop goes without running a zero-interval timer, which is as
// long as assistive technology or a repaint may have to wait. Saving writes on a worker thread;
// printing stays on this thread in slices; the last line writes the PDF on this thread in slices
// as saving did before, for comparison.
//
//     QT_QPA_PLATFORM=offscreen ./build/bench/ui_slices_bench [PERIODS]   default: 200000

#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "file_commands.h"
#include "file_output.h"
#include "long_work.h"
#include "pdf_file.h"
#include "print_job.h"
#include "qprinter_state.h"
#include "qt_printer_facility.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_procedures.h"
#include "schedule_report.h"
#include "solve.h"

using namespace tavrino;
using namespace tavrino::ui;

namespace {

double Milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Runs `work` on this thread and prints how long it took, the longest the event loop waited, and
// how many of its waits were longer than 10 ms. On a busy machine the system may take the thread
// off its core for a while: a few long waits can be that rather than work.
void Measure(const char* name, const std::function<void()>& work) {
    QElapsedTimer sinceLast;
    double longest = 0;
    long slices = 0;
    long overTen = 0;
    const auto endSlice = [&] {
        const double slice = Milliseconds(sinceLast);
        longest = std::max(longest, slice);
        ++slices;
        overTen += slice > 10 ? 1 : 0;
        sinceLast.restart();
    };
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, endSlice);
    QElapsedTimer total;
    total.start();
    sinceLast.start();
    tick.start();
    work();
    tick.stop();
    // The time from the last tick to the end is a slice too.
    endSlice();
    std::printf("  %-44s %7.0f ms in all, longest slice %6.1f ms, %ld of %ld over 10 ms\n", name,
                Milliseconds(total), longest, overTen, slices);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    LoanState state;
    state.PV = 100000;
    state.i = 6;
    state.n = argc > 1 ? static_cast<std::int32_t>(std::atol(argv[1])) : 200'000;
    Calcpmt(state);
    BuildSchedule(state);
    QTemporaryDir dir;
    std::printf("Schedule of %d periods: the user-interface thread's longest slice of work\n",
                state.n);

    Measure("Save Schedule as PDF (worker thread)", [&] {
        SaveScheduleTo(nullptr, state, dir.filePath("schedule.pdf"), ScheduleFile::Pdf);
    });
    Measure("Save Schedule as CSV (worker thread)", [&] {
        SaveScheduleTo(nullptr, state, dir.filePath("schedule.csv"), ScheduleFile::Csv);
    });
    Measure("Print the schedule (this thread, in slices)", [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("printed.pdf"));
        const print::QPrinterState printerState(printer);
        print::QtPrinterFacility facility(printer, printerState);
        RunPrintJob(
            nullptr, facility, print::ScheduleReport(state, print::RegionalReportStyle()), [] {},
            QStringLiteral("Printing"));
    });
    Measure("PDF on this thread, in slices (as before)", [&] {
        const print::ReportStyle style = print::RegionalReportStyle();
        const std::vector<print::Report> reports = {print::ResultsReport(state, style),
                                                    print::ScheduleReport(state, style)};
        LongWork work(nullptr, QStringLiteral("Saving"),
                      print::kResultsReportLines + print::ScheduleReportLines(state));
        const WorkControl control = work.Control();
        files::WriteOutputFile(dir.filePath("slices.pdf"), [&](QIODevice& out) {
            print::WriteReportsPdf(out, print::FilePaper(), reports, control);
            return true;
        });
    });
    return 0;
}

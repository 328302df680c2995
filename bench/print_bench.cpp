// Rows per second and peak memory of the schedule report written to a PDF file through the Qt
// printer facility, and then handed to CUPS as a job through the print commands' facility. Several
// sizes run one after the other in one process: when printing streams, the peak memory of the
// largest is hardly above that of the smallest.
//
// The jobs go to a virtual printer on a private scheduler, stopped so that each job is only
// queued: the figures are the layout and the hand-over, not the printer's own conversion.
//
//     print_bench [ROWS...]        default: 1000 10000 100000
#include <sys/resource.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cups_printer_facility.h"
#include "long_work.h"
#include "private_cups_scheduler.h"
#include "progress_facility.h"
#include "qprinter_state.h"
#include "qt_printer_facility.h"
#include "schedule_procedures.h"
#include "schedule_report.h"
#include "solve.h"

namespace {

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

tavrino::LoanState Solved(std::int32_t periods) {
    tavrino::LoanState state;
    state.PV = 100000;
    state.i = 6;
    state.n = periods;
    tavrino::Calcpmt(state);
    tavrino::BuildSchedule(state);
    return state;
}

// Writes the schedule report to `facility` and ends it; returns the seconds it took.
double SecondsToPrint(tavrino::print::PrinterFacility& facility, const tavrino::LoanState& state) {
    const auto start = std::chrono::steady_clock::now();
    tavrino::print::WriteScheduleReport(facility, state, {}, "Quillory");
    facility.EndDocument();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return seconds.count();
}

void Show(const tavrino::LoanState& state, double seconds, const QString& where) {
    const long rows = state.n + 1L;
    std::printf("%9ld rows  %7.2f s  %9.0f rows/s  peak memory %7.1f MiB  %s\n", rows, seconds,
                rows / seconds, PeakMemoryKiB() / 1024.0, qPrintable(where));
    std::fflush(stdout);
}

void PrintSchedule(std::int32_t periods, const QString& path, bool toCups) {
    const tavrino::LoanState state = Solved(periods);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const tavrino::print::QPrinterState printerState(printer);
    tavrino::print::QtPrinterFacility toFile(printer, printerState);
    const double seconds = SecondsToPrint(toFile, state);
    Show(state, seconds,
         QStringLiteral("PDF file of %1 MiB").arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 1));
    // The same, as a print command writes it: each line told to the long work's progress.
    {
        QPrinter again(QPrinter::HighResolution);
        again.setOutputFormat(QPrinter::PdfFormat);
        again.setOutputFileName(path);
        const tavrino::print::QPrinterState againState(again);
        tavrino::print::QtPrinterFacility pages(again, againState);
        tavrino::ui::LongWork work(nullptr, QStringLiteral("Printing"),
                                   tavrino::print::ScheduleReportLines(state));
        const tavrino::WorkControl control = work.Control();
        tavrino::print::ProgressFacility counted(pages, control,
                                                 tavrino::print::ScheduleReportLines(state));
        Show(state, SecondsToPrint(counted, state), QStringLiteral("PDF file, with progress"));
    }
    if (toCups) {
        tavrino::print::CupsPrinterFacility toPrinter;
        Show(state, SecondsToPrint(toPrinter, state), QStringLiteral("CUPS job"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing is shown: the offscreen platform needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::vector<std::int32_t> sizes;
    for (int k = 1; k < argc; ++k) {
        sizes.push_back(static_cast<std::int32_t>(std::atol(argv[k])));
    }
    if (sizes.empty()) {
        sizes = {1000, 10000, 100000};
    }
    // Before any CUPS call: QPrinter asks CUPS for its default printer too.
    const QString printer = QStringLiteral("BenchPDF");
    tavrino::print::PrivateCupsScheduler cups;
    const bool toCups = cups.Start() && cups.AddPdfPrinter(printer) && cups.Disable(printer);
    if (toCups) {
        cups.UseInThisProcess();
    } else {
        std::printf("no CUPS jobs: %s\n", qPrintable(cups.Error()));
    }
    QTemporaryDir dir;
    std::printf("schedule report; peak memory before printing %.1f MiB\n",
                PeakMemoryKiB() / 1024.0);
    for (const std::int32_t size : sizes) {
        PrintSchedule(size, dir.filePath("schedule.pdf"), toCups);
    }
    return 0;
}

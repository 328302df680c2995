// Rows per second and peak memory of the schedule report written to a PDF file through the Qt
// printer facility. Several sizes run one after the other in one process: when printing streams,
// the peak memory of the largest is hardly above that of the smallest.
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

void PrintSchedule(std::int32_t periods, const QString& path) {
    tavrino::LoanState state;
    state.PV = 100000;
    state.i = 6;
    state.n = periods;
    tavrino::Calcpmt(state);
    tavrino::BuildSchedule(state);

    const auto start = std::chrono::steady_clock::now();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    tavrino::print::QtPrinterFacility facility(printer);
    tavrino::print::WriteScheduleReport(facility, state, {});
    facility.EndDocument();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    const long rows = periods + 1L;
    std::printf("%9ld rows  %7.2f s  %9.0f rows/s  peak memory %7.1f MiB  PDF %7.1f MiB\n", rows,
                seconds.count(), rows / seconds.count(), PeakMemoryKiB() / 1024.0,
                QFileInfo(path).size() / 1048576.0);
    std::fflush(stdout);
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
    QTemporaryDir dir;
    std::printf("schedule report to PDF; peak memory before printing %.1f MiB\n",
                PeakMemoryKiB() / 1024.0);
    for (const std::int32_t size : sizes) {
        PrintSchedule(size, dir.filePath("schedule.pdf"));
    }
    return 0;
}

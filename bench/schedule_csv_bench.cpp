// The schedule of ten million periods as CSV, written whole to a file as the command line and the
// windows write it, against a bare loop of std::to_chars writing the same bytes to the same disk.
// Both end with the data on the disk (QSaveFile syncs before it renames; the loop syncs too).
//
//     schedule_csv_bench [PERIODS] [FOLDER]        default: 10000000, the current folder
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "file_output.h"
#include "schedule_csv.h"
#include "schedule_procedures.h"
#include "solve.h"

using namespace tavrino;

namespace {

template <typename Work>
double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An amount as the schedule's CSV has it: two decimals, no digit before the point under 1, no
// sign when it rounds to zero.
char* Amount(char* out, double value) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
    const char* from = text;
    const bool negative = *from == '-';
    if (negative) {
        ++from;
    }
    if (negative && std::string_view(from, end) != "0.00") {
        *out++ = '-';
    }
    if (*from == '0') {
        ++from;
    }
    while (from != end) {
        *out++ = *from++;
    }
    return out;
}

void BareLoop(const LoanState& state, const QString& path) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    std::string piece = "Period,Payment,Interest,Principal,Balance\r\n";
    char row[160];
    const std::int64_t last = std::int64_t{state.n} + 1;
    for (std::int64_t k = 1; k <= last; ++k) {
        const ScheduleRow figures = state.Schedule.Row(k);
        char* end = k == last ? std::copy_n("Total", 5, row) : std::to_chars(row, row + 20, k).ptr;
        for (const double amount : {figures.Payment, figures.Interest, figures.Principal}) {
            *end++ = ',';
            end = Amount(end, amount);
        }
        *end++ = ',';
        if (k != last) {
            end = Amount(end, figures.Balance);
        }
        *end++ = '\r';
        *end++ = '\n';
        piece.append(row, end);
        if (piece.size() >= (1 << 20)) {
            std::fwrite(piece.data(), 1, piece.size(), file);
            piece.clear();
        }
    }
    std::fwrite(piece.data(), 1, piece.size(), file);
    std::fflush(file);
    fdatasync(fileno(file));
    std::fclose(file);
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
    LoanState state;
    state.PV = 250000;
    state.i = 4.5;
    state.n = argc > 1 ? std::atoi(argv[1]) : 10'000'000;
    const QDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::currentPath());
    Calcpmt(state);
    BuildSchedule(state);

    const QString saved = folder.filePath(QStringLiteral("schedule_csv_bench.csv"));
    const QString bare = folder.filePath(QStringLiteral("schedule_csv_bench-bare.csv"));
    const double savedSeconds = Seconds([&] {
        files::WriteOutputFile(saved, [&](QIODevice& out) {
            print::WriteScheduleCsv(out, state.Schedule, state.n);
            return true;
        });
    });
    const double bareSeconds = Seconds([&] { BareLoop(state, bare); });

    const double mib = QFileInfo(saved).size() / 1048576.0;
    std::printf("%d periods, %.1f MiB of CSV\n", state.n, mib);
    std::printf("WriteScheduleCsv to a QSaveFile: %6.2f s  %7.1f MiB/s\n", savedSeconds,
                mib / savedSeconds);
    std::printf("bare std::to_chars loop:         %6.2f s  %7.1f MiB/s\n", bareSeconds,
                mib / bareSeconds);
    std::printf("ratio: %.2fx; the same bytes: %s\n", savedSeconds / bareSeconds,
                Contents(saved) == Contents(bare) ? "yes" : "no");
    QFile::remove(saved);
    QFile::remove(bare);
}

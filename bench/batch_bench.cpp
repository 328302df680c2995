// tavrino batch in-process: loans per second for each kind of solve, on one thread and on all,
// against the same solves in a bare loop over the loans already parsed. The batch reads its rows
// from a file and writes to /dev/null, as a pipeline would; its peak memory after 100,000 rows
// and after 1,000,000 shows whether it streams.
//
//     batch_bench [ROWS]        default: 1000000
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "batch.h"
#include "loan_request.h"
#include "loan_totals.h"

using namespace tavrino;
using namespace tavrino::cli;

namespace {

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

template <typename Work>
double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Loans of one kind that all have a solution, varied so that no two rows are alike.
struct Kind {
    const char* name;
    const char* header;
    QByteArray (*row)(long k);
};

const std::vector<Kind> kKinds = {
    {"payment", "pv,rate,periods",
     [](long k) {
         return QByteArray::number(100000 + k % 50000) + ",6." + QByteArray::number(k % 10) +
                ",360";
     }},
    {"pv", "payment,rate,periods",
     [](long k) { return QByteArray::number(500 + k % 700) + ",5.25,360"; }},
    {"fv", "pv,payment,rate,periods",
     [](long k) { return QByteArray::number(100000 + k % 50000) + ",700,6,240"; }},
    {"periods", "pv,payment,rate",
     [](long k) { return QByteArray::number(100000 + k % 50000) + ",1200,4.5"; }},
    {"rate", "pv,payment,periods",
     [](long k) { return QByteArray::number(100000 + k % 50000) + ",900,360"; }},
};

QString WriteInput(const QTemporaryDir& dir, const Kind& kind, long rows) {
    const QString path = dir.filePath(QStringLiteral("%1-%2.csv").arg(kind.name).arg(rows));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::exit(1);
    }
    file.write(QByteArray(kind.header) + '\n');
    for (long k = 0; k < rows; ++k) {
        file.write(kind.row(k) + '\n');
    }
    return path;
}

double BatchSeconds(const QString& input, int jobs) {
    QFile in(input);
    QFile out(QStringLiteral("/dev/null"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::exit(1);
    }
    return Seconds([&] { SolveBatch(in, out, jobs); });
}

// The loans as the batch parses them, solved and totalled with nothing around them.
double BareSeconds(const Kind& kind, long rows) {
    std::vector<LoanRequest> loans(static_cast<std::size_t>(rows));
    const QList<QByteArray> columns = QByteArray(kind.header).split(',');
    for (long k = 0; k < rows; ++k) {
        const QList<QByteArray> fields = kind.row(k).split(',');
        for (qsizetype c = 0; c < columns.size(); ++c) {
            SetQuantity(loans[k], ParseQuantity(columns[c].toStdString()), fields[c].toStdString());
        }
    }
    double sink = 0;
    const double seconds = Seconds([&] {
        for (const LoanRequest& loan : loans) {
            const SolvedLoan solved = SolveLoan(loan);
            sink += TotalPayments(solved.state) + TotalInterest(solved.state);
        }
    });
    if (sink == 42) {
        std::puts("");
    }
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const int cores = QThread::idealThreadCount();
    QTemporaryDir dir;

    // Streaming: the peak after a tenth of the rows, then after all of them.
    const QString small = WriteInput(dir, kKinds.front(), rows / 10);
    BatchSeconds(small, cores);
    const double peakSmall = PeakMiB();
    const QString large = WriteInput(dir, kKinds.front(), rows);
    BatchSeconds(large, cores);
    std::printf("peak memory: %.1f MiB after %ld rows, %.1f MiB after %ld rows\n\n", peakSmall,
                rows / 10, PeakMiB(), rows);

    std::printf("%-8s %14s %14s %14s %18s\n", "solve", "batch --jobs 1",
                QStringLiteral("batch --jobs %1").arg(cores).toUtf8().constData(), "bare loop",
                "batch 1 / bare");
    for (const Kind& kind : kKinds) {
        const QString input = WriteInput(dir, kind, rows);
        const double one = BatchSeconds(input, 1);
        const double all = BatchSeconds(input, cores);
        const double bare = BareSeconds(kind, rows);
        std::printf("%-8s %10.0f /s %10.0f /s %10.0f /s %17.2fx\n", kind.name, rows / one,
                    rows / all, rows / bare, one / bare);
        std::fflush(stdout);
        QFile::remove(input);
    }
}

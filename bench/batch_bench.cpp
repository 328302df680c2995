// tavrino batch: loans per second for each kind of solve, and for the payment solve with each
// loan's cost figures (its APR and APRC; the goal is 300,000 a second on one thread), on one thread
// and on all, against the same work in a bare loop over the loans already parsed, measured in the
// same run. The batch
// reads its rows from a file and writes to /dev/null, as a pipeline would. Then the peak memory
// of the program itself on a thousand rows and on ROWS rows: clean, with a stray quote, with a
// quote left open, and with --jobs 100000; flat memory gives the same figure for each.
//
//     batch_bench [ROWS]        default: 1000000
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "batch.h"
#include "loan_costs.h"
#include "loan_request.h"
#include "loan_totals.h"

extern char** environ;

using namespace tavrino;
using namespace tavrino::cli;

namespace {

// Processor time of this thread: on a machine shared with other work, what the work itself takes
// rather than how long it waited for a processor.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Seconds(const std::function<double()>& clock, const std::function<void()>& work) {
    const double start = clock();
    work();
    return clock() - start;
}

// Loans of one kind that all have a solution, varied so that no two rows are alike; with costs,
// each row adds the cost columns of kCosts.
struct Kind {
    const char* name;
    const char* header;
    QByteArray (*row)(long k);
    bool costs = false;
};

// A mortgage's costs: paid out on 17 January 2024 (the first payment a month later), a point and
// 1,800 in fees.
const LoanCosts kCosts{.loanDate = std::chrono::sys_days{std::chrono::year{2024} / 1 / 17},
                       .points = 1,
                       .feesAtSigning = 1800};
const char kCostHeader[] = ",loan_date,points,fees";
const char kCostFields[] = ",2024-01-17,1,1800";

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
    // The payment solve with the cost figures: the APR and APRC of 360 payments.
    {"costs", "pv,rate,periods",
     [](long k) {
         return QByteArray::number(100000 + k % 50000) + ",6." + QByteArray::number(k % 10) +
                ",360";
     },
     true},
};

// Rows of the kind; `second` stands in place of the second row when given.
QString WriteInput(const QTemporaryDir& dir, const Kind& kind, long rows, const char* name,
                   const QByteArray& second = {}) {
    const QString path = dir.filePath(QStringLiteral("%1-%2.csv").arg(kind.name).arg(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        std::exit(1);
    }
    const QByteArray costs = kind.costs ? kCostFields : "";
    file.write(QByteArray(kind.header) + (kind.costs ? kCostHeader : "") + '\n');
    for (long k = 0; k < rows; ++k) {
        file.write((k == 1 && !second.isEmpty() ? second : kind.row(k)) + costs + '\n');
    }
    return path;
}

double BatchSeconds(const QString& input, int jobs) {
    QFile in(input);
    QFile out(QStringLiteral("/dev/null"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        std::exit(1);
    }
    return Seconds(jobs == 1 ? ThreadSeconds : WallSeconds, [&] { SolveBatch(in, out, jobs); });
}

// The loans as the batch parses them, solved and totalled, and their cost figures worked out, with
// nothing around them.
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
    const double seconds = Seconds(ThreadSeconds, [&] {
        for (const LoanRequest& loan : loans) {
            const SolvedLoan solved = SolveLoan(loan);
            sink += TotalPayments(solved.state) + TotalInterest(solved.state);
            if (kind.costs) {
                sink += PlainCostFiguresOf(solved.state, std::chrono::year{2024} / 2 / 17, kCosts)
                            .aprcEu.front();
            }
        }
    });
    if (sink == 42) {
        std::puts("");
    }
    return seconds;
}

// The least of three measurements: the figure least disturbed by the other work of a shared
// machine.
double Least(const std::function<double()>& measure) {
    return std::min({measure(), measure(), measure()});
}

// The peak memory of `tavrino batch ARGUMENTS < input > /dev/null`, in MiB. posix_spawn starts
// the program without a copy of this process's memory, which would count in its peak.
double ProgramPeakMiB(const QString& input, const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, input.toLocal8Bit().constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {TAVRINO_PROGRAM, "batch"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, TAVRINO_PROGRAM, &files, nullptr, argv.data(), environ) != 0) {
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "tavrino batch failed on %s\n", qPrintable(input));
        std::exit(1);
    }
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    const int cores = QThread::idealThreadCount();
    QTemporaryDir dir;

    const Kind& payment = kKinds.front();
    const QByteArray stray = "100000,6\"5,360";
    const QByteArray open = "100000,\"6,360";
    std::printf("peak memory of tavrino batch (MiB)\n");
    const auto printPeak = [](long count, const char* what, double peak) {
        std::printf("  %8ld rows, %-28s %6.1f\n", count, (std::string(what) + ":").c_str(), peak);
        std::fflush(stdout);
    };
    printPeak(1000, "clean", ProgramPeakMiB(WriteInput(dir, payment, 1000, "small"), {}));
    const struct {
        const char* what;
        QByteArray second;
        std::vector<std::string> arguments;
    } memoryRuns[] = {
        {"clean", {}, {}},
        {"clean, --jobs 1", {}, {"--jobs", "1"}},
        {"clean, --jobs 100000", {}, {"--jobs", "100000"}},
        {"a stray quote in row 2", stray, {}},
        {"a quote left open in row 2", open, {}},
    };
    for (const auto& run : memoryRuns) {
        const QString input = WriteInput(dir, payment, rows, "memory", run.second);
        printPeak(rows, run.what, ProgramPeakMiB(input, run.arguments));
        QFile::remove(input);
    }

    std::printf("\nrows per second: one thread in processor time, all threads in wall time\n");
    std::printf("%-8s %14s %14s %14s %18s\n", "solve", "batch --jobs 1",
                QStringLiteral("batch --jobs %1").arg(cores).toUtf8().constData(), "bare loop",
                "batch 1 / bare");
    for (const Kind& kind : kKinds) {
        const QString input = WriteInput(dir, kind, rows, "speed");
        const double one = Least([&] { return BatchSeconds(input, 1); });
        const double all = Least([&] { return BatchSeconds(input, cores); });
        const double bare = Least([&] { return BareSeconds(kind, rows); });
        std::printf("%-8s %10.0f /s %10.0f /s %10.0f /s %17.2fx\n", kind.name, rows / one,
                    rows / all, rows / bare, one / bare);
        std::fflush(stdout);
        QFile::remove(input);
    }
}

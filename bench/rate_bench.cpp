// The rates of dated cash flows and the cost figures of a loan: microseconds for the APR of a
// 360-payment loan, loans per second for the cost figures of a batch row on one thread (against
// solving the same loans' payments, what a batch row does today), and tavrino rate on a million
// dated flows, end to end as a process and split into reading and solving. All in processor time
// (of the thread, or of the process), so that other work on a shared machine does not count.
//
//     rate_bench [FLOWS]        default: 1000000
#include <sys/resource.h>
#include <time.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "dated_flows_csv.h"
#include "eu_aprc.h"
#include "loan_costs.h"
#include "loan_state.h"
#include "payment_terms.h"
#include "scheduled_payments.h"
#include "solve.h"
#include "us_apr.h"
#include "xirr.h"

using namespace tavrino;

namespace {

// Processor time of this thread: on a machine shared with other work, what the work itself takes
// rather than how long it waited for a processor.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(const std::function<void()>& work) {
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
}

// Processor time of finished child processes.
double ChildSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// The least time of a few rounds of `repeats` calls, per call: the figure least disturbed by the
// other work of a shared machine.
double MicrosecondsPerCall(int repeats, const std::function<void()>& call) {
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        best = std::min(best, Seconds([&] {
                                  for (int k = 0; k < repeats; ++k) {
                                      call();
                                  }
                              }) / repeats);
    }
    return best * 1e6;
}

std::chrono::sys_days Day(int year, unsigned month, unsigned day) {
    return std::chrono::sys_days{std::chrono::year{year} / month / day};
}

// 200,000 at 6 % over 30 years, paid out on 17 January 2024, first payment on 1 March: a long
// first period, as closings make them.
LoanState Mortgage() {
    LoanState loan;
    loan.PV = 200000;
    loan.i = 6;
    loan.n = 360;
    SetPeriodsPerYear(loan, 12);
    Calcpmt(loan);
    return loan;
}

std::vector<DatedFlow> MortgageFlows(const LoanState& loan) {
    std::vector<DatedFlow> flows{{Day(2024, 1, 17), loan.PV - 4000}};
    const std::chrono::year_month_day first{std::chrono::year{2024} / 3 / 1};
    for (int k = 0; k < loan.n; ++k) {
        flows.push_back({std::chrono::sys_days{first + std::chrono::months{k}}, -loan.pmt});
    }
    return flows;
}

// A loan paid out on 1 January 2024 and a payment of uneven amount every day after it.
QString WriteFlows(const QTemporaryDir& dir, long count) {
    const QString path = dir.filePath(QStringLiteral("flows.csv"));
    FILE* out = std::fopen(path.toLocal8Bit().constData(), "w");
    if (out == nullptr) {
        std::exit(1);
    }
    std::fprintf(out, "date,amount\n");
    const std::chrono::sys_days start = Day(2024, 1, 1);
    for (long k = 0; k < count; ++k) {
        const std::chrono::year_month_day date{start + std::chrono::days{k}};
        const double amount = k == 0 ? 200000 : -(0.5 + static_cast<double>(k % 97) / 100);
        std::fprintf(out, "%04d-%02u-%02u,%.2f\n", static_cast<int>(date.year()),
                     static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                     amount);
    }
    std::fclose(out);
    return path;
}

std::vector<DatedFlow> ReadFlows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::exit(1);
    }
    return cli::ReadDatedFlows(file);
}

// The least processor time the command's process took in three runs.
double ProcessSeconds(const std::string& command) {
    double best = 1e30;
    for (int round = 0; round < 3; ++round) {
        const double before = ChildSeconds();
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            std::exit(1);
        }
        best = std::min(best, ChildSeconds() - before);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
    const LoanState loan = Mortgage();
    const std::vector<DatedFlow> flows = MortgageFlows(loan);
    const ScheduledPayments payments =
        PlainScheduledPayments(loan, std::chrono::year{2024} / 3 / 1);

    std::printf("A 360-payment loan (long first period):\n");
    std::printf("  US APR from 361 dated flows        %8.2f us\n",
                MicrosecondsPerCall(2000, [&] { UsAprOf(flows); }));
    std::printf("  EU APRC from 361 dated flows       %8.2f us\n",
                MicrosecondsPerCall(2000, [&] { EuAprcOf(flows); }));
    std::printf("  XIRR of 361 dated flows            %8.2f us\n",
                MicrosecondsPerCall(2000, [&] { XirrOf(flows); }));
    std::printf("  US APR from its scheduled payments %8.2f us\n",
                MicrosecondsPerCall(20000, [&] { UsAprOf(Day(2024, 1, 17), 196000, payments); }));

    // Batch rows: 360-month loans of varied amounts and rates, with points and fees.
    const int loans = 200000;
    std::vector<LoanState> rows;
    for (int k = 0; k < loans; ++k) {
        LoanState row;
        row.PV = 100000 + k % 50000;
        row.i = 4 + (k % 40) / 10.0;
        row.n = 360;
        SetPeriodsPerYear(row, 12);
        Calcpmt(row);
        rows.push_back(row);
    }
    const LoanCosts costs{.loanDate = Day(2024, 1, 17), .points = 1, .feesAtSigning = 1800};
    double checksum = 0;
    const double costSeconds = Seconds([&] {
        for (const LoanState& row : rows) {
            checksum +=
                PlainCostFiguresOf(row, std::chrono::year{2024} / 3 / 1, costs).aprUs.rates.front();
        }
    });
    const double solveSeconds = Seconds([&] {
        for (LoanState row : rows) {
            checksum += Calcpmt(row);
        }
    });
    std::printf("Cost figures of a batch row (APR, APRC and the rest), one thread:\n");
    std::printf("  cost figures        %10.0f loans/s\n", loans / costSeconds);
    std::printf("  payment solve alone %10.0f loans/s (baseline)\n", loans / solveSeconds);

    const QTemporaryDir dir;
    const QString path = WriteFlows(dir, count);
    std::printf("tavrino rate on %ld dated flows:\n", count);
    const std::string program = TAVRINO_PROGRAM;
    std::printf("  process start alone (--version) %6.3f s (baseline)\n",
                ProcessSeconds(program + " --version > /dev/null"));
    for (const char* method : {"us", "eu", "xirr"}) {
        std::printf("  --method %-4s end to end         %6.3f s\n", method,
                    ProcessSeconds(program + " rate --method " + method + " " + path.toStdString() +
                                   " > /dev/null"));
    }
    std::vector<DatedFlow> read;
    std::printf("  of which reading the CSV        %6.3f s\n",
                Seconds([&] { read = ReadFlows(path); }));
    std::printf("  and the US APR                  %6.3f s\n",
                Seconds([&] { checksum += UsAprOf(read).rates.front(); }));
    std::printf("  or the EU APRC                  %6.3f s\n",
                Seconds([&] { checksum += EuAprcOf(read).front(); }));
    std::printf("  or XIRR                         %6.3f s\n",
                Seconds([&] { checksum += XirrOf(read).front(); }));
    std::printf("(checksum %g)\n", checksum);
}

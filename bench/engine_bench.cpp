// Engine benchmarks: building schedules against bare loops writing the same rows, the resident
// memory a schedule holds and gives back, and the five solves.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "annuity.h"
#include "loan_error.h"
#include "schedule_procedures.h"
#include "solve.h"

namespace {

using namespace tavrino;

LoanState Mortgage(std::int32_t n) {
    LoanState state;
    state.PV = 100000;
    state.i = 6;
    state.n = n;
    state.pmt = 599.5505251527524;
    return state;
}

// A loan of n periods whose balance stays in range however long it runs: at 6 % a year rounding
// errors in the balance grow by half a percent a month, beyond any double within a few hundred
// thousand periods.
LoanState LongLoan(std::int32_t n) {
    LoanState state;
    state.PV = 100000;
    state.i = 0.001;
    state.n = n;
    Calcpmt(state);
    return state;
}

// ns/row of a run over run.range(0) rows.
void CountRows(benchmark::State& run) {
    run.counters["ns/row"] = benchmark::Counter(
        static_cast<double>(run.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Rebuilding: each build replaces the schedule of the one before, as a repeated solve does.
void BM_BuildSchedule(benchmark::State& run) {
    LoanState state = LongLoan(static_cast<std::int32_t>(run.range(0)));
    for (auto _ : run) {
        BuildSchedule(state);
        benchmark::DoNotOptimize(state.Schedule);
    }
    CountRows(run);
}

// First touch: each build starts from no schedule at all; letting the last one go is not timed.
void BM_BuildScheduleFirstTouch(benchmark::State& run) {
    LoanState state = LongLoan(static_cast<std::int32_t>(run.range(0)));
    for (auto _ : run) {
        run.PauseTiming();
        EraseSchedule(state);
        run.ResumeTiming();
        BuildSchedule(state);
        benchmark::DoNotOptimize(state.Schedule);
    }
    CountRows(run);
}

// The recurrence of the build with its sums, each balance written to `balances` when given.
void Recurrence(const LoanState& state, double* balances) {
    const double rate = RatePerPeriod(state);
    double balance = state.PV;
    double paymentSum = 0;
    double interestSum = 0;
    for (std::int64_t k = 1; k <= state.n; ++k) {
        const double interest = balance * rate;
        const double principal = state.pmt - interest;
        balance = balance - principal;
        if (balances != nullptr) {
            balances[k - 1] = balance;
        }
        paymentSum = paymentSum + state.pmt;
        interestSum = interestSum + interest;
    }
    benchmark::DoNotOptimize(balance);
    benchmark::DoNotOptimize(paymentSum);
    benchmark::DoNotOptimize(interestSum);
}

// The same recurrence with nothing stored: the machine's limit for this arithmetic.
void BM_BareRecurrence(benchmark::State& run) {
    const LoanState state = LongLoan(static_cast<std::int32_t>(run.range(0)));
    for (auto _ : run) {
        Recurrence(state, nullptr);
    }
    CountRows(run);
}

// The recurrence writing its rows into one buffer, every page of which the process already holds.
void BM_BareLoopReusedBuffer(benchmark::State& run) {
    const LoanState state = LongLoan(static_cast<std::int32_t>(run.range(0)));
    std::vector<double> buffer(static_cast<std::size_t>(state.n), 1.0);
    for (auto _ : run) {
        Recurrence(state, buffer.data());
        benchmark::ClobberMemory();
    }
    CountRows(run);
}

// The recurrence writing its rows into pages fresh from the kernel, mapped with the given flags;
// handing them back is not timed.
void WriteIntoFreshPages(benchmark::State& run, int mapFlags) {
    const LoanState state = LongLoan(static_cast<std::int32_t>(run.range(0)));
    const std::size_t bytes = static_cast<std::size_t>(state.n) * sizeof(double);
    for (auto _ : run) {
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | mapFlags, -1, 0);
        if (block == MAP_FAILED) {
            run.SkipWithError("no memory");
            break;
        }
        Recurrence(state, static_cast<double*>(block));
        benchmark::ClobberMemory();
        run.PauseTiming();
        munmap(block, bytes);
        run.ResumeTiming();
    }
    CountRows(run);
}

// Pages as the plain way of taking a new block gives them: each is faulted in on its first write.
void BM_BareLoopFreshPages(benchmark::State& run) {
    WriteIntoFreshPages(run, 0);
}

// Pages populated with the mapping, as the schedule takes them: the least fresh memory costs.
void BM_BareLoopPopulatedPages(benchmark::State& run) {
    WriteIntoFreshPages(run, MAP_POPULATE);
}

BENCHMARK(BM_BuildSchedule)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRecurrence)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoopReusedBuffer)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildScheduleFirstTouch)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoopFreshPages)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoopPopulatedPages)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond);

// A schedule too large for its capacity or for the machine fails before computing anything.
void BM_RefusedSchedule(benchmark::State& run) {
    LoanState state = Mortgage(static_cast<std::int32_t>(run.range(0)));
    for (auto _ : run) {
        try {
            BuildSchedule(state);
        } catch (const LoanError&) {
        }
    }
}
BENCHMARK(BM_RefusedSchedule)
    ->Arg(10'000'001)
    ->Arg(500'000'000)
    ->Arg(2'147'483'647)
    ->Unit(benchmark::kMicrosecond);

template <class Solve>
void RunSolve(benchmark::State& run, LoanState loan, Solve solve) {
    for (auto _ : run) {
        LoanState state = loan;
        benchmark::DoNotOptimize(solve(state));
    }
}

void BM_CalcPV(benchmark::State& run) {
    RunSolve(run, Mortgage(360), CalcPV);
}
void BM_Calcpmt(benchmark::State& run) {
    RunSolve(run, Mortgage(360), Calcpmt);
}
void BM_CalcFV(benchmark::State& run) {
    RunSolve(run, Mortgage(360), CalcFV);
}
void BM_Calcn(benchmark::State& run) {
    LoanState loan = Mortgage(360);
    loan.pmt = 700;
    RunSolve(run, loan, Calcn);
}
void BM_Calci_Ordinary(benchmark::State& run) {
    LoanState loan = Mortgage(360);
    loan.pmt = 599.55;
    RunSolve(run, loan, Calci);
}
// A million weekly payments at a fraction of a percent a year, part of the balance left owing.
void BM_Calci_MillionPeriods(benchmark::State& run) {
    LoanState loan;
    loan.PV = 250000;
    loan.n = 1'000'000;
    loan.PeriodsPerYear = 52;
    loan.i = 0.1;
    loan.FV = 50000;
    Calcpmt(loan);
    RunSolve(run, loan, Calci);
}
// Two rates solve it and neither end of either side tells: the turning point must be found.
void BM_Calci_TwoRoots(benchmark::State& run) {
    LoanState loan;
    loan.PV = -123.229;
    loan.pmt = -11.3461;
    loan.n = 90;
    loan.FV = 1045.16;
    RunSolve(run, loan, Calci);
}
BENCHMARK(BM_CalcPV);
BENCHMARK(BM_Calcpmt);
BENCHMARK(BM_CalcFV);
BENCHMARK(BM_Calcn);
BENCHMARK(BM_Calci_Ordinary);
BENCHMARK(BM_Calci_MillionPeriods);
BENCHMARK(BM_Calci_TwoRoots);

// Prints the usual table, then the build time per row next to the bare loops'.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With --benchmark_repetitions, the least figure of each: on a busy machine the one least
    // disturbed by other work.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto perRow = run.counters.find("ns/row");
            if (run.run_type == Run::RT_Iteration && perRow != run.counters.end()) {
                const double ns = perRow->second.value * 1e9;
                const auto [entry, added] = nsPerRow_.try_emplace(run.run_name.str(), ns);
                if (!added && ns < entry->second) {
                    entry->second = ns;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Each build against the bare loops that write the same rows: into fresh pages for a first
    // build; for a rebuild, which may write into either, into a buffer the process keeps and into
    // fresh pages.
    void PrintRatios() const {
        const char* const rows[] = {"1000", "100000", "1000000", "10000000"};
        std::printf("\n%-40s", "ns/row (build / bare loop) at rows:");
        for (const char* count : rows) {
            std::printf(" %17s", count);
        }
        const struct {
            const char* label;
            const char* benchmark;
            const char* build;  // the build this bare loop is a baseline for
        } lines[] = {
            {"first touch: BuildSchedule", "BM_BuildScheduleFirstTouch", nullptr},
            {"  bare loop, fresh pages", "BM_BareLoopFreshPages", "BM_BuildScheduleFirstTouch"},
            {"  bare loop, populated fresh pages", "BM_BareLoopPopulatedPages",
             "BM_BuildScheduleFirstTouch"},
            {"rebuild: BuildSchedule", "BM_BuildSchedule", nullptr},
            {"  bare loop, reused buffer", "BM_BareLoopReusedBuffer", "BM_BuildSchedule"},
            {"  bare loop, fresh pages", "BM_BareLoopFreshPages", "BM_BuildSchedule"},
            {"  bare loop, populated fresh pages", "BM_BareLoopPopulatedPages", "BM_BuildSchedule"},
        };
        for (const auto& line : lines) {
            std::printf("\n%-40s", line.label);
            for (const char* count : rows) {
                const double ns = PerRow(line.benchmark, count);
                if (std::isnan(ns)) {
                    std::printf(" %17s", "-");
                } else if (line.build == nullptr) {
                    std::printf(" %17.2f", ns);
                } else {
                    std::printf(" %8.2f (%5.2fx)", ns, PerRow(line.build, count) / ns);
                }
            }
        }
        std::printf("\n");
    }

private:
    double PerRow(const std::string& benchmark, const char* rows) const {
        const auto found = nsPerRow_.find(benchmark + "/" + rows);
        return found == nsPerRow_.end() ? std::nan("") : found->second;
    }

    std::map<std::string, double> nsPerRow_;
};

double ResidentMiB() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * 4096 / (1 << 20);
}

// Resident memory through a session that builds a schedule of ten million rows, replaces it with
// smaller ones and ends with Reset.
void PrintResidentMemory() {
    std::printf("%-36s %12s\n", "schedule held", "resident MiB");
    const auto show = [](const char* when) { std::printf("%-36s %12.1f\n", when, ResidentMiB()); };
    LoanState state;
    show("none");
    for (const std::int32_t rows : {10'000'000, 1'000'000, 1'000}) {
        state = LongLoan(rows);
        BuildSchedule(state);
        show(("a schedule of " + std::to_string(rows) + " periods").c_str());
    }
    state = LongLoan(10'000'000);
    BuildSchedule(state);
    show("10000000 periods again");
    EraseSchedule(state);
    show("none, after EraseSchedule");
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PrintResidentMemory();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

// Engine benchmarks: building schedules against the bare recurrence, and the five solves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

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

void BM_BuildSchedule(benchmark::State& run) {
    LoanState state = LongLoan(static_cast<std::int32_t>(run.range(0)));
    for (auto _ : run) {
        BuildSchedule(state);
        benchmark::DoNotOptimize(state.Schedule);
    }
    run.counters["ns/row"] = benchmark::Counter(
        static_cast<double>(run.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same recurrence with nothing stored: the machine's limit for this arithmetic.
void BM_BareRecurrence(benchmark::State& run) {
    const LoanState state = LongLoan(static_cast<std::int32_t>(run.range(0)));
    const double rate = RatePerPeriod(state);
    for (auto _ : run) {
        double balance = state.PV;
        double paymentSum = 0;
        double interestSum = 0;
        for (std::int64_t k = 1; k <= state.n; ++k) {
            const double interest = balance * rate;
            const double principal = state.pmt - interest;
            balance = balance - principal;
            paymentSum = paymentSum + state.pmt;
            interestSum = interestSum + interest;
        }
        benchmark::DoNotOptimize(balance);
        benchmark::DoNotOptimize(paymentSum);
        benchmark::DoNotOptimize(interestSum);
    }
    run.counters["ns/row"] = benchmark::Counter(
        static_cast<double>(run.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BuildSchedule)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRecurrence)
    ->Arg(1'000)
    ->Arg(100'000)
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
BENCHMARK(BM_RefusedSchedule)->Arg(500'000'000)->Arg(2'147'483'647)->Unit(benchmark::kMicrosecond);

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

// Prints the usual table, then the build time per row next to the bare recurrence's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto perRow = run.counters.find("ns/row");
            if (perRow != run.counters.end()) {
                nsPerRow_[run.benchmark_name()] = perRow->second.value * 1e9;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        std::printf("\n%12s %16s %16s %8s\n", "rows", "build ns/row", "bare ns/row", "ratio");
        for (const char* rows : {"1000", "100000", "10000000"}) {
            const auto build = nsPerRow_.find(std::string("BM_BuildSchedule/") + rows);
            const auto bare = nsPerRow_.find(std::string("BM_BareRecurrence/") + rows);
            if (build != nsPerRow_.end() && bare != nsPerRow_.end()) {
                std::printf("%12s %16.2f %16.2f %8.2f\n", rows, build->second, bare->second,
                            build->second / bare->second);
            }
        }
    }

private:
    std::map<std::string, double> nsPerRow_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

// Loan analysis of ten million periods with extras in whole cents, against the amortization
// schedule of the same loan, and the memory it holds per row.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "balance_curve.h"
#include "loan_analysis.h"
#include "schedule_procedures.h"
#include "solve.h"

namespace {

// Bytes the allocator has handed out and not taken back, large blocks included.
std::int64_t AllocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// The most memory the process has had resident since the last ResetPeakResident().
std::int64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stoll(line.substr(6)) * 1024;
        }
    }
    return 0;
}

std::int64_t ResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:")) {
            return std::stoll(line.substr(6)) * 1024;
        }
    }
    return 0;
}

void ResetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace

namespace {

using namespace tavrino;

constexpr std::int32_t kPeriods = 10'000'000;

// A loan whose balance stays in range over ten million periods (the recurrence magnifies its
// rounding by (1 + r) each period), large enough for payments of hundreds in whole cents.
LoanState LongLoan() {
    LoanState state;
    state.PV = 1e9;
    state.i = 0.001;
    state.n = kPeriods;
    Calcpmt(state);
    return state;
}

// Extras of about a tenth of the payment end this loan after some three million periods; a
// single small one near the end leaves it almost as long as without: the most work.
AnalysisInputs WithExtras(bool wholeCents, bool shortening = true) {
    AnalysisInputs inputs;
    inputs.firstPaymentDate = std::chrono::year{2025} / 1 / 31;
    if (shortening) {
        inputs.extraPayment = 80;
        inputs.extraFromPeriod = 13;
        inputs.oneOffExtras = {{120, 10000}, {5000, 250000}, {2'000'000, 1e6}};
    } else {
        inputs.oneOffExtras = {{9'999'000, 1000}};
    }
    inputs.rateChanges = {{3'000'000, 0.0015}};
    inputs.wholeCents = wholeCents;
    return inputs;
}

void PerRow(benchmark::State& run, std::int64_t rows) {
    run.counters["ns/row"] = benchmark::Counter(
        static_cast<double>(rows),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildSchedule(benchmark::State& run) {
    LoanState state = LongLoan();
    for (auto _ : run) {
        BuildSchedule(state);
        benchmark::DoNotOptimize(state.Schedule);
    }
    PerRow(run, kPeriods);
}

// Both schedules (with and without the extras), the summary and the years.
void BM_AnalyzeLoan(benchmark::State& run) {
    const LoanState loan = LongLoan();
    const AnalysisInputs inputs = WithExtras(run.range(0) == 1, run.range(1) == 1);
    std::int64_t held = 0;
    std::int64_t peak = 0;
    std::int64_t rows = 0;
    for (auto _ : run) {
        const std::int64_t allocated = AllocatedBytes();
        const std::int64_t resident = ResidentBytes();
        ResetPeakResident();
        LoanAnalysis analysis = AnalyzeLoan(loan, inputs);
        benchmark::DoNotOptimize(analysis);
        held = AllocatedBytes() - allocated;
        peak = PeakResidentBytes() - resident;
        rows = analysis.schedule.RowCount();
    }
    PerRow(run, kPeriods);
    run.counters["rows"] = static_cast<double>(rows);
    run.counters["B/period held"] = static_cast<double>(held) / kPeriods;
    run.counters["B/period peak RSS"] = static_cast<double>(peak) / kPeriods;
}

// One schedule only, with the extras: how the analysis arithmetic compares row for row.
void BM_AnalysisScheduleOnly(benchmark::State& run) {
    const LoanState loan = LongLoan();
    const AnalysisInputs inputs = WithExtras(run.range(0) == 1);
    std::int64_t rows = 0;
    for (auto _ : run) {
        AnalysisSchedule schedule = AnalysisSchedule::Build(loan, inputs);
        rows = schedule.RowCount();
        benchmark::DoNotOptimize(schedule);
    }
    PerRow(run, rows);
}

// The loan without extras, worked through keeping only the points of its chart.
void BM_Outline(benchmark::State& run) {
    const LoanState loan = LongLoan();
    const AnalysisInputs inputs = WithoutExtras(WithExtras(run.range(0) == 1));
    for (auto _ : run) {
        benchmark::DoNotOptimize(AnalysisSchedule::Outline(loan, inputs, kBalanceCurvePoints));
    }
    PerRow(run, kPeriods);
}

// An ordinary 30-year mortgage with extras, whole analysis: what each edit in the window costs.
void BM_AnalyzeMortgage(benchmark::State& run) {
    LoanState loan;
    loan.PV = 100000;
    loan.i = 6;
    loan.n = 360;
    Calcpmt(loan);
    AnalysisInputs inputs = WithExtras(true);
    inputs.extraPayment = 100;
    inputs.oneOffExtras = {{12, 5000}};
    inputs.rateChanges = {{61, 7}};
    for (auto _ : run) {
        benchmark::DoNotOptimize(AnalyzeLoan(loan, inputs));
    }
}

// Every year of the schedule, as a chart of interest against principal by year reads them.
void BM_YearlySummary(benchmark::State& run) {
    const AnalysisSchedule schedule =
        AnalysisSchedule::Build(LongLoan(), WithExtras(run.range(0) == 1, false));
    const YearlySummary years(schedule);
    for (auto _ : run) {
        for (std::int64_t index = 0; index < years.YearCount(); ++index) {
            benchmark::DoNotOptimize(years.Year(index));
        }
    }
    PerRow(run, schedule.RowCount());
    run.counters["years"] = static_cast<double>(years.YearCount());
}

// What a window reads: a screenful of rows anywhere, and a chart's curve.
void BM_ReadRows(benchmark::State& run) {
    const LoanAnalysis analysis = AnalyzeLoan(LongLoan(), WithExtras(true));
    const std::int64_t count = analysis.schedule.RowCount();
    std::int64_t k = 1;
    for (auto _ : run) {
        benchmark::DoNotOptimize(analysis.schedule.Row(k));
        k = (k * 7919) % count + 1;
    }
}

void BM_BalanceCurve(benchmark::State& run) {
    const LoanAnalysis analysis = AnalyzeLoan(LongLoan(), WithExtras(true));
    for (auto _ : run) {
        benchmark::DoNotOptimize(BalanceCurve(analysis.schedule, kBalanceCurvePoints));
    }
}

BENCHMARK(BM_BuildSchedule)->Unit(benchmark::kMillisecond)->UseRealTime();
// Arguments: whole cents (1) or not; extras that shorten the loan (1) or hardly (0).
BENCHMARK(BM_AnalyzeLoan)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AnalysisScheduleOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Outline)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_YearlySummary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnalyzeMortgage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadRows);
BENCHMARK(BM_BalanceCurve)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each analysis against BuildSchedule of the same loan.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                times_[run.run_name.str()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Wall time and processor time: where other work shares the machine, the second is steadier.
    void PrintRatios() const {
        const auto baseline = times_.find("BM_BuildSchedule/real_time");
        if (baseline == times_.end()) {
            return;
        }
        const Times& base = baseline->second;
        std::printf("\n%-36s %9s %9s %9s %9s\n", "against BuildSchedule", "real ms", "ratio",
                    "cpu ms", "ratio");
        for (const auto& [name, time] : times_) {
            if (!name.starts_with("BM_ReadRows") && !name.starts_with("BM_BalanceCurve") &&
                !name.starts_with("BM_AnalyzeMortgage")) {
                std::printf("%-36s %9.1f %9.2f %9.1f %9.2f\n", name.c_str(), time.real,
                            time.real / base.real, time.cpu, time.cpu / base.cpu);
            }
        }
    }

private:
    struct Times {
        double real;
        double cpu;
    };
    std::map<std::string, Times> times_;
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

// The Loan Analysis schedule of ten million periods, with extras and in whole cents, written as CSV
// whole to a file as the window and the command line write it, against the amortization
// schedule's CSV of the same loan in the same run. Both end with the data on the disk (QSaveFile
// syncs before it renames).
//
//     analysis_csv_bench [PERIODS] [FOLDER]        default: 10000000, the current folder
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "analysis_csv.h"
#include "file_output.h"
#include "loan_analysis.h"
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

struct Written {
    double seconds;
    double mib;
};

Written WriteFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const double seconds = Seconds([&] { files::WriteOutputFile(path, write); });
    const double mib = static_cast<double>(QFileInfo(path).size()) / 1048576.0;
    QFile::remove(path);
    return {seconds, mib};
}

void Report(const char* what, std::int64_t rows, const Written& written) {
    std::printf("%-38s %9lld rows %7.1f MiB %6.2f s %7.1f MiB/s %6.1f ns/row\n", what,
                static_cast<long long>(rows), written.mib, written.seconds,
                written.mib / written.seconds, written.seconds * 1e9 / static_cast<double>(rows));
}

}  // namespace

int main(int argc, char** argv) {
    // A balance that stays in range over ten million periods; a payment of 833.53.
    LoanState loan;
    loan.PV = 1e9;
    loan.i = 0.001;
    loan.n = argc > 1 ? std::atoi(argv[1]) : 10'000'000;
    const QDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::currentPath());
    Calcpmt(loan);

    // Extras small enough to leave the loan almost its whole length: the most rows.
    AnalysisInputs inputs;
    inputs.firstPaymentDate = std::chrono::year{2025} / 1 / 31;
    inputs.extraPayment = 0.01;
    inputs.oneOffExtras = {{120, 10000}, {loan.n - 1000, 1000}};
    inputs.rateChanges = {{loan.n / 3, 0.0015}};
    inputs.wholeCents = true;

    const auto start = std::chrono::steady_clock::now();
    const LoanAnalysis analysis = AnalyzeLoan(loan, inputs);
    const double analysed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double built = Seconds([&] { BuildSchedule(loan); });
    std::printf("AnalyzeLoan %.2f s, BuildSchedule %.2f s\n", analysed, built);

    const std::int64_t rows = analysis.schedule.RowCount();
    Report("analysis schedule CSV", rows + 1,
           WriteFile(folder.filePath("analysis_csv_bench.csv"), [&](QIODevice& out) {
               print::WriteAnalysisScheduleCsv(out, analysis.schedule);
               return true;
           }));
    Report("amortization schedule CSV (baseline)", std::int64_t{loan.n} + 1,
           WriteFile(folder.filePath("analysis_csv_bench-baseline.csv"), [&](QIODevice& out) {
               print::WriteScheduleCsv(out, loan.Schedule, loan.n);
               return true;
           }));
    Report("yearly summary CSV", analysis.years.YearCount() + 1,
           WriteFile(folder.filePath("analysis_csv_bench-years.csv"), [&](QIODevice& out) {
               print::WriteYearlySummaryCsv(out, analysis);
               return true;
           }));
}

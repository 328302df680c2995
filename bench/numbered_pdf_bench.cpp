// The Loan Analysis reports (summary, years and schedule) as one PDF with "Page N of M" at the
// foot of each page, as Export... writes it, against the same PDF without page numbers, which is
// written in one pass: what counting the pages first costs.
//
//     QT_QPA_PLATFORM=offscreen ./build/bench/numbered_pdf_bench [PERIODS]   default: 100000
#include <QBuffer>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "analysis_report.h"
#include "loan_analysis.h"
#include "pdf_file.h"
#include "solve.h"

using namespace tavrino;

namespace {

double Seconds(const print::PdfDocument& document, const std::vector<print::PdfPart>& parts,
               qint64& bytes) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const auto start = std::chrono::steady_clock::now();
    print::WritePdf(out, print::FilePaper(), document, parts);
    bytes = out.size();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    LoanState loan;
    loan.PV = 100000;
    loan.i = 6;
    loan.n = argc > 1 ? std::atoi(argv[1]) : 100'000;
    Calcpmt(loan);
    const AnalysisInputs inputs{.firstPaymentDate = std::chrono::year{2026} / 1 / 1,
                                .extraPayment = 0,
                                .extraFromPeriod = 1,
                                .oneOffExtras = {},
                                .rateChanges = {},
                                .wholeCents = true};
    const LoanAnalysis analysis = AnalyzeLoan(loan, inputs);
    const print::ReportStyle style{.format = {}, .publisherName = "Quillory"};
    const std::vector<print::PdfPart> parts = {
        print::AnalysisSummaryReport(loan, inputs, analysis, style),
        print::YearlySummaryReport(analysis, style),
        print::AnalysisScheduleReport(analysis, style)};
    std::printf("Loan Analysis PDF of %d periods (%lld lines)\n", loan.n,
                static_cast<long long>(print::PdfLines(parts)));
    qint64 bytes = 0;
    const double plain = Seconds({.title = "Loan", .numberedPages = false}, parts, bytes);
    std::printf("  without page numbers: %7.2f s  %7.1f MiB\n", plain, bytes / 1048576.0);
    const double numbered = Seconds({.title = "Loan", .numberedPages = true}, parts, bytes);
    std::printf("  Page N of M:          %7.2f s  %7.1f MiB  (%.2f times as long)\n", numbered,
                bytes / 1048576.0, numbered / plain);
    return 0;
}

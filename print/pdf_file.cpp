#include "pdf_file.h"

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>

#include "cups_destination.h"
#include "progress_facility.h"
#include "qt_printer_facility.h"

namespace tavrino::print {

namespace {

// The resolution of the print commands' printer, QPrinter::HighResolution on a PDF.
constexpr int kResolution = 1200;
constexpr double kMarginMillimetres = 10;

}  // namespace

QPageLayout FilePaper() {
    try {
        if (const std::optional<QPageLayout> paper = CupsDestination::Default().PageLayout()) {
            return *paper;
        }
    } catch (const PrintError&) {
        // No printer to ask.
    }
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(
        QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
        QPageLayout::Millimeter);
}

bool WriteReportsPdf(QIODevice& out, const QPageLayout& paper,
                     const std::vector<ReportWriter>& reports, const RowProgress& progress) {
    return WritePdf(out, paper, std::vector<PdfPart>(reports.begin(), reports.end()), progress);
}

bool WritePdf(QIODevice& out, const QPageLayout& paper, const std::vector<PdfPart>& parts,
              const RowProgress& progress) {
    QPdfWriter writer(&out);
    writer.setResolution(kResolution);
    writer.setPageLayout(paper);
    QtPrinterFacility pages(writer);
    ProgressFacility counted(pages, progress);
    try {
        for (const PdfPart& part : parts) {
            if (const auto* report = std::get_if<ReportWriter>(&part)) {
                pages.StartNewPage();
                (*report)(counted);
            } else {
                pages.PaintPage(std::get<PagePainter>(part));
            }
        }
    } catch (const WorkStopped&) {
        return false;
    }
    pages.EndDocument();
    return true;
}

}  // namespace tavrino::print

#include "pdf_file.h"

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <optional>

#include "cups_destination.h"
#include "progress_facility.h"
#include "qt_printer_facility.h"

namespace tavrino::print {

namespace {

// The resolution of the print commands' printer, QPrinter::HighResolution on a PDF.
constexpr int kResolution = 1200;
constexpr double kMarginMillimetres = 10;

// A device that takes every byte and keeps none.
class NullDevice final : public QIODevice {
public:
    NullDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

// Writes the parts as one document, numbered out of `pageTotal` pages when that is given.
// Returns the pages written, or nothing when the progress said stop.
std::optional<int> WritePages(QIODevice& out, const QPageLayout& paper, const QString& title,
                              const std::vector<PdfPart>& parts, std::optional<int> pageTotal,
                              const RowProgress& progress) {
    QPdfWriter writer(&out);
    writer.setResolution(kResolution);
    writer.setPageLayout(paper);
    writer.setTitle(title);
    QtPrinterFacility pages(writer);
    if (pageTotal) {
        pages.NumberPages(*pageTotal);
    }
    ProgressFacility counted(pages, progress);
    try {
        for (const PdfPart& part : parts) {
            if (const auto* report = std::get_if<Report>(&part)) {
                pages.StartNewPage();
                report->write(counted);
            } else if (const auto* paint = std::get_if<PagePainter>(&part)) {
                pages.PaintPage(*paint);
            } else {
                pages.PaintDocument(std::get<DocumentWriter>(part));
            }
        }
    } catch (const WorkStopped&) {
        return std::nullopt;
    }
    pages.EndDocument();
    return pages.Pages();
}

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

bool WriteReportsPdf(QIODevice& out, const QPageLayout& paper, const std::vector<Report>& reports,
                     const RowProgress& progress) {
    return WritePages(out, paper, {}, std::vector<PdfPart>(reports.begin(), reports.end()),
                      std::nullopt, progress)
        .has_value();
}

bool WritePdf(QIODevice& out, const QPageLayout& paper, const PdfDocument& document,
              const std::vector<PdfPart>& parts, const RowProgress& progress) {
    if (!document.numberedPages) {
        return WritePages(out, paper, document.title, parts, std::nullopt, progress).has_value();
    }
    // Counted on a document that goes nowhere, laid out as the one written.
    NullDevice nowhere;
    std::int64_t counted = 0;
    const std::optional<int> pages =
        WritePages(nowhere, paper, {}, parts, 0, [&](std::int64_t done) {
            counted = done;
            return !progress || progress(done / 2);
        });
    return pages && WritePages(out, paper, document.title, parts, *pages, [&](std::int64_t done) {
               return !progress || progress((counted + done) / 2);
           });
}

}  // namespace tavrino::print

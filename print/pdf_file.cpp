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
// The share of the work of a numbered document that counting its pages takes.
constexpr double kCountShare = 0.3;

// A device that takes every byte and keeps none.
class NullDevice final : public QIODevice {
public:
    NullDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

// How WritePages treats its pages.
struct Pages {
    std::optional<int> total;  // each numbered out of this many
    bool layOutOnly = false;   // only counted
};

// Writes the parts as one document. Returns the pages written.
int WritePages(QIODevice& out, const QPageLayout& paper, const QString& title,
               const std::vector<PdfPart>& parts, const Pages& how, const WorkControl& control) {
    QPdfWriter writer(&out);
    writer.setResolution(kResolution);
    writer.setPageLayout(paper);
    writer.setTitle(title);
    QtPrinterFacility pages(writer);
    if (how.total) {
        pages.NumberPages(*how.total);
    }
    if (how.layOutOnly) {
        pages.LayOutOnly();
    }
    ProgressFacility counted(pages, control, PdfLines(parts));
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
    pages.EndDocument();
    return pages.Pages();
}

}  // namespace

std::int64_t PdfLines(const std::vector<PdfPart>& parts) {
    std::int64_t lines = 0;
    for (const PdfPart& part : parts) {
        if (const auto* report = std::get_if<Report>(&part)) {
            lines += report->lines;
        }
    }
    return lines;
}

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

void WriteReportsPdf(QIODevice& out, const QPageLayout& paper, const std::vector<Report>& reports,
                     const WorkControl& control) {
    WritePages(out, paper, {}, std::vector<PdfPart>(reports.begin(), reports.end()), {}, control);
}

void WritePdf(QIODevice& out, const QPageLayout& paper, const PdfDocument& document,
              const std::vector<PdfPart>& parts, const WorkControl& control) {
    if (!document.numberedPages) {
        WritePages(out, paper, document.title, parts, {}, control);
        return;
    }
    // Counted first on a document that goes nowhere, laid out as the one written but with nothing
    // on its pages: a fraction of the work of writing them.
    NullDevice nowhere;
    const int pages = WritePages(nowhere, paper, {}, parts, {.total = 0, .layOutOnly = true},
                                 control.Part(0, kCountShare));
    WritePages(out, paper, document.title, parts, {.total = pages, .layOutOnly = false},
               control.Part(kCountShare, 1 - kCountShare));
}

}  // namespace tavrino::print

#pragma once

#include <QIODevice>
#include <QPageLayout>
#include <variant>
#include <vector>

#include "page_painter.h"
#include "report.h"
#include "typeset_document.h"
#include "work_control.h"

namespace tavrino::print {

// The paper of a PDF file that holds what the print commands print: the default printer's paper
// and margins, as the print commands lay their documents out for it, or, with no printer to ask,
// the paper of the regional settings (US Letter where they measure in inches, A4 elsewhere) with
// margins of 10 mm.
QPageLayout FilePaper();

// Writes the reports, one after the other, as one PDF document on `paper`: each report begins on
// a page of its own, and its pages are those the printer receives from its print command (the
// same facility, at the same resolution). Fails with PrintError or LoanError as the reports do.
// `control` is stepped at each line written; when it says stop, the writing ends there with
// WorkStopped.
void WriteReportsPdf(QIODevice& out, const QPageLayout& paper, const std::vector<Report>& reports,
                     const WorkControl& control = {});

// One part of a PDF document: the lines of a report, a page painted whole, or a typeset report.
using PdfPart = std::variant<Report, PagePainter, DocumentWriter>;

// The lines of the reports among the parts.
std::int64_t PdfLines(const std::vector<PdfPart>& parts);

// What a PDF document says of itself besides its parts.
struct PdfDocument {
    QString title;
    // "Page N of M" at the foot of every page of the reports' lines and of the pages painted
    // whole; a typeset report numbers its own pages. The parts are then laid out once more before
    // they are written, with nothing put on the pages, to count them.
    bool numberedPages = false;
};

// As WriteReportsPdf, with pages painted whole and typeset reports among the reports, each on
// pages of its own.
void WritePdf(QIODevice& out, const QPageLayout& paper, const PdfDocument& document,
              const std::vector<PdfPart>& parts, const WorkControl& control = {});

}  // namespace tavrino::print

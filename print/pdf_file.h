#pragma once

#include <QIODevice>
#include <QPageLayout>
#include <variant>
#include <vector>

#include "page_painter.h"
#include "report_writer.h"
#include "row_progress.h"

namespace tavrino::print {

// The paper of a PDF file that holds what the print commands print: the default printer's paper
// and margins, as the print commands lay their documents out for it, or, with no printer to ask,
// the paper of the regional settings (US Letter where they measure in inches, A4 elsewhere) with
// margins of 10 mm.
QPageLayout FilePaper();

// Writes the reports, one after the other, as one PDF document on `paper`: each report begins on
// a page of its own, and its pages are those the printer receives from its print command (the
// same facility, at the same resolution). Fails with PrintError or LoanError as the reports do.
// `progress` hears of each line written; when it says stop, the writing ends there and this returns
// false.
bool WriteReportsPdf(QIODevice& out, const QPageLayout& paper,
                     const std::vector<ReportWriter>& reports, const RowProgress& progress = {});

// One part of a PDF document: the lines of a report, or a page painted whole.
using PdfPart = std::variant<ReportWriter, PagePainter>;

// As WriteReportsPdf, with pages painted whole among the reports, each on a page of its own.
bool WritePdf(QIODevice& out, const QPageLayout& paper, const std::vector<PdfPart>& parts,
              const RowProgress& progress = {});

}  // namespace tavrino::print

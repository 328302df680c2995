#pragma once

#include <QString>
#include <QStringList>

namespace tavrino::print {

// The text of a PDF file as `pdftotext -layout` lays it out, one entry per page (pdftotext ends
// each page with a form feed); empty when the file cannot be read. Text is placed on a grid of
// 6 points a column, the pitch of the facility's 10-point fixed font (6.02 points), so that one
// printed character takes one column.
QStringList PdfPages(const QString& path);

// The line of `page` that contains `text`, or an empty string.
QString LineWith(const QString& page, const QString& text);

}  // namespace tavrino::print

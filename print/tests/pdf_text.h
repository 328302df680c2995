#pragma once

#include <QList>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tavrino::print {

// The text of a PDF file as `pdftotext -layout` lays it out, one entry per page (pdftotext ends
// each page with a form feed); empty when the file cannot be read. Text is placed on a grid of
// 6 points a column, the pitch of the facility's 10-point fixed font (6.02 points), so that one
// printed character takes one column.
QStringList PdfPages(const QString& path);

// A word of a PDF page and where `pdftotext -bbox` finds it, in points from the page's top left.
struct PdfWord {
    QString text;
    int page;  // from 0
    QRectF box;
    QSizeF pageSize;
};
QList<PdfWord> PdfWords(const QString& path);

// The line of `page` that contains `text`, or an empty string.
QString LineWith(const QString& page, const QString& text);

// Label and value of each line of the results report for 100,000 at 6 % a year over 360 months,
// in arrears, with the payment solved.
inline const QList<QPair<QString, QString>> kMortgageResultLines = {
    {"Present loan balance:", "100,000.00"},
    {"Periodic payment:", "599.55"},
    {"Total duration:", "360 months"},
    {"Payment are made:", "In Arears"},
    {"Annual nominal interest rate:", "6.000 %"},
    {"Future balance of loan:", ".00"},
    {"Total payments:", "215,838.19"},
    {"Total interest:", "115,838.19"},
};

}  // namespace tavrino::print

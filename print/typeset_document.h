#pragma once

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <functional>

class QTextDocument;

namespace tavrino::print {

// A report typeset as a rich text document rather than written in lines: `write` fills a document
// whose page size is already that of the paper, in points, and whose layout has its paint device
// set, so that it can size a picture to the page. Tables whose heading rows are marked
// (QTextTableFormat::setHeaderRowCount) repeat them on every page they run onto.
using DocumentWriter = std::function<void(QTextDocument&)>;

// The font of typeset reports, and the smallest size they print text in.
QFont TypesetFont();
inline constexpr double kTypesetPointSize = 10;

// Typesets the document that `write` writes for the part of the page `area` (the device's pixels,
// within the margins) and paints it page after page, "Page N of M" at the foot of each; `newPage`
// turns to the next page of the device between them. The layout is worked in points, so the
// pages break at the same places on a printer and in a file.
void PaintDocumentPages(QPainter& painter, const QRectF& area, const DocumentWriter& write,
                        const std::function<void()>& newPage);

}  // namespace tavrino::print

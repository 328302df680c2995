#pragma once

#include <QPainter>
#include <QRectF>
#include <functional>

namespace tavrino::print {

// Paints a page of a document whole, a picture such as a chart: `painter` is on the page, and
// `area` is the part of the page within the margins, in the painter's coordinates (the device's
// pixels).
using PagePainter = std::function<void(QPainter& painter, const QRectF& area)>;

}  // namespace tavrino::print

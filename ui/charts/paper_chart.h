#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QString>

#include "line_chart.h"

namespace tavrino::ui {

// Paints a chart of `lines` into `area` as LineChart draws it on the screen, but in dark lines on
// white paper whatever the desktop's colours, with text about the size of a printed report's
// when `area` is a page's width. Painted in vectors, so a page prints it sharp.
void PaintChartOnPaper(QPainter& painter, const QRectF& area, const QString& title,
                       const QList<ChartLine>& lines);

// The same chart as a picture of `size` pixels, for a document that takes images.
QImage ChartPicture(const QString& title, const QList<ChartLine>& lines, const QSize& size);

}  // namespace tavrino::ui

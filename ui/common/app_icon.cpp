#include "app_icon.h"

#include <QPainter>
#include <QPolygonF>
#include <QStringList>

namespace tavrino::ui {

namespace {

// The drawing, in a 32 × 32 grid: roof and walls in one outline, then the door.
constexpr int kGrid = 32;
const QColor kStroke(204, 0, 0);
constexpr double kStrokeWidth = 2.5;
const QPolygonF kHouse({{4, 15}, {16, 4}, {28, 15}, {25, 15}, {25, 28}, {7, 28}, {7, 15}});
const QRectF kDoor(13.5, 19, 5, 9);

}  // namespace

QImage AppIconImage(int size) {
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / double(kGrid), size / double(kGrid));
    painter.setPen(QPen(kStroke, kStrokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(kHouse);
    painter.drawRect(kDoor);
    painter.end();
    return image;
}

QPixmap AppIconPixmap(int size) {
    return QPixmap::fromImage(AppIconImage(size));
}

QIcon AppIcon() {
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        icon.addPixmap(AppIconPixmap(size));
    }
    return icon;
}

QString AppIconSvg() {
    QStringList points;
    for (const QPointF& point : kHouse) {
        points << QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
    }
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
               "viewBox=\"0 0 %1 %1\">\n"
               "  <rect width=\"%1\" height=\"%1\" fill=\"#ffffff\"/>\n"
               "  <g fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" stroke-linejoin=\"miter\" "
               "stroke-linecap=\"square\">\n"
               "    <polygon points=\"%4\"/>\n"
               "    <rect x=\"%5\" y=\"%6\" width=\"%7\" height=\"%8\"/>\n"
               "  </g>\n"
               "</svg>\n")
        .arg(kGrid)
        .arg(kStroke.name())
        .arg(kStrokeWidth)
        .arg(points.join(' '))
        .arg(kDoor.x())
        .arg(kDoor.y())
        .arg(kDoor.width())
        .arg(kDoor.height());
}

}  // namespace tavrino::ui

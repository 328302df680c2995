#include "app_icon.h"

#include <QPainter>
#include <QPolygonF>

namespace tavrino::ui {

QImage AppIconImage(int size) {
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(QColor(204, 0, 0), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // Roof and walls in one outline, then the door.
    const QPolygonF house({{4, 15}, {16, 4}, {28, 15}, {25, 15}, {25, 28}, {7, 28}, {7, 15}});
    painter.drawPolygon(house);
    painter.drawRect(QRectF(13.5, 19, 5, 9));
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

}  // namespace tavrino::ui

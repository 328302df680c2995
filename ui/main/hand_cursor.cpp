#include "hand_cursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tavrino::ui {

namespace {

constexpr int kCursorSize = 32;
constexpr QPoint kFingertip(12, 1);

QPainterPath HandOutline() {
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    // The raised index finger, its rounded tip touching row 1 at x = 12.
    hand.addRoundedRect(QRectF(10, 1, 4, 16), 2, 2);
    // The three folded fingers, each knuckle a little lower than the one before.
    hand.addRoundedRect(QRectF(14, 9, 4, 9), 2, 2);
    hand.addRoundedRect(QRectF(18, 10, 4, 9), 2, 2);
    hand.addRoundedRect(QRectF(22, 11, 4, 9), 2, 2);
    // The palm narrowing to the wrist, and the thumb reaching out to the left.
    hand.addPolygon(QPolygonF({{10, 14}, {26, 14}, {26, 22}, {23, 29}, {13, 29}, {10, 24}}));
    hand.addPolygon(QPolygonF({{10, 18}, {6, 14}, {4, 15}, {4, 17}, {10, 25}}));
    return hand.simplified();
}

}  // namespace

QPixmap PointingHandPixmap() {
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(HandOutline());
    painter.end();
    return QPixmap::fromImage(image);
}

QCursor PointingHandCursor() {
    return QCursor(PointingHandPixmap(), kFingertip.x(), kFingertip.y());
}

}  // namespace tavrino::ui

#include "typeset_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextDocument>

namespace tavrino::print {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kInchesPerMetre = 1 / 0.0254;

// A device of 72 dots an inch for the layout, whatever the device painted on.
const QImage& PointDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(kPointsPerInch * kInchesPerMetre);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

QFont FooterFont() {
    QFont font = TypesetFont();
    font.setPointSizeF(9);
    return font;
}

}  // namespace

QFont TypesetFont() {
    // Named outright, as the printed lines' font is, so the pages look the same on every machine.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // No ligatures: a reader searching the file for "Payoff" finds it.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setPointSizeF(kTypesetPointSize);
    return font;
}

void PaintDocumentPages(QPainter& painter, const QRectF& area, const DocumentWriter& write,
                        const std::function<void()>& newPage) {
    const double scale = painter.device()->logicalDpiY() / kPointsPerInch;
    const QFont footerFont = FooterFont();
    // Two lines of the footer's font: a blank one, then the page number.
    QPaintDevice* const layoutDevice = const_cast<QImage*>(&PointDevice());
    const double footerHeight = 2 * QFontMetricsF(footerFont, layoutDevice).lineSpacing();

    QTextDocument document;
    document.documentLayout()->setPaintDevice(layoutDevice);
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
    document.setDefaultFont(TypesetFont());
    const QSizeF page(area.width() / scale, area.height() / scale - footerHeight);
    document.setPageSize(page);
    write(document);

    const int pages = document.pageCount();
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int index = 0; index < pages; ++index) {
        if (index > 0) {
            newPage();
        }
        painter.save();
        painter.translate(area.topLeft());
        painter.scale(scale, scale);
        const QRectF view(QPointF(0, index * page.height()), page);
        painter.setClipRect(QRectF(QPointF(), page));
        painter.translate(0, -view.top());
        context.clip = view;
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.save();
        painter.setPen(Qt::black);
        painter.setFont(footerFont);
        painter.drawText(area, Qt::AlignBottom | Qt::AlignRight,
                         QStringLiteral("Page %1 of %2").arg(index + 1).arg(pages));
        painter.restore();
    }
}

}  // namespace tavrino::print

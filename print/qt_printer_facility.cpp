#include "qt_printer_facility.h"

#include <QFontMetricsF>
#include <QPdfWriter>

namespace tavrino::print {

QFont QtPrinterFacility::Font() {
    // Named outright: the generic "Monospace" may resolve to a font without a fixed pitch.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(kPointSize);
    return font;
}

QtPrinterFacility::QtPrinterFacility(QPagedPaintDevice& printer, const PrinterState& state)
    : QtPrinterFacility(printer, &state) {}

QtPrinterFacility::QtPrinterFacility(QPdfWriter& writer) : QtPrinterFacility(writer, nullptr) {}

QtPrinterFacility::QtPrinterFacility(QPagedPaintDevice& device, const PrinterState* printer)
    : device_(device), printer_(printer), font_(Font()) {}

void QtPrinterFacility::ReserveWidth(int characters) {
    reservedWidth_ = characters;
}

void QtPrinterFacility::WriteItem(std::string_view text) {
    StartOutput();
    const int column = line_.WriteItem(text);
    if (!text.empty()) {
        QString item = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        if (!layOutOnly_) {
            painter_.drawText(QPointF(column * charWidth_, lineTop_ + ascent_), item);
        }
        lineItems_.emplace_back(column, std::move(item));
    }
}

void QtPrinterFacility::ZoneAdvance() {
    StartOutput();
    line_.ZoneAdvance();
}

void QtPrinterFacility::EndLine() {
    StartOutput();
    line_.Clear();
    lineTop_ += lineHeight_;
    lineOnPage_ = false;
    lastLine_.swap(lineItems_);
    lineItems_.clear();
}

void QtPrinterFacility::RepeatLineOnNewPages() {
    heading_ = lastLine_;
}

void QtPrinterFacility::NumberPages(int total) {
    numbered_ = true;
    pageTotal_ = total;
}

void QtPrinterFacility::EndDocument() {
    // Opened if nothing was written, but given no line: a new page here would be an empty sheet.
    if (!painter_.isActive()) {
        Open();
    }
    WritePageNumber();
    if (!painter_.end()) {
        throw PrintError("the printer did not take the document");
    }
    RequireNoError("the printer did not take the document");
}

void QtPrinterFacility::StartNewPage() {
    newPageAsked_ = painter_.isActive();
}

void QtPrinterFacility::PaintPage(const PagePainter& paint) {
    StartPictures();
    // In line with the reports' text, which starts one zone in.
    QRectF area = PageArea();
    area.setLeft(kZoneWidth * QFontMetricsF(Font(), &device_).horizontalAdvance(QLatin1Char('0')));
    if (layOutOnly_) {
        return;
    }
    painter_.save();
    paint(painter_, area);
    painter_.restore();
}

void QtPrinterFacility::PaintDocument(const DocumentWriter& write) {
    StartPictures();
    PaintDocumentPages(painter_, QRectF(0, 0, device_.width(), device_.height()), write,
                       [this] { AddPage(); });
}

void QtPrinterFacility::StartPictures() {
    // The width reserved before was for the lines of another report.
    reservedWidth_ = 0;
    heading_.clear();
    device_.setPageOrientation(QPageLayout::Portrait);
    if (!painter_.isActive()) {
        Open();
    } else {
        AddPage();
    }
    newPageAsked_ = true;
    lineOnPage_ = false;
}

void QtPrinterFacility::AddPage() {
    WritePageNumber();
    ++pages_;
    if (!device_.newPage()) {
        throw PrintError("the printer cannot start a new page");
    }
    RequireNoError("the printer cannot start a new page");
    pageSize_ = QSizeF(device_.width(), device_.height());
}

void QtPrinterFacility::StartOutput() {
    if (!painter_.isActive()) {
        Open();
    } else if (newPageAsked_) {
        TurnToNewPage();
    }
    if (lineOnPage_) {
        return;
    }
    // A page takes at least one line, however small it is.
    if (lineTop_ > 0 && lineTop_ + lineHeight_ > pageHeight_) {
        AddPage();
        lineTop_ = 0;
        WriteHeading();
    }
    lineOnPage_ = true;
}

void QtPrinterFacility::Open() {
    if (printer_ != nullptr && printer_->Absent()) {
        throw PrintError("no printer available");
    }
    FitReservedWidth();
    if (!painter_.begin(&device_)) {
        throw PrintError(printer_ != nullptr ? "no printer available"
                                             : "the document cannot be started");
    }
    RequireNoError("no printer available");
    pages_ = 1;
    pageSize_ = QSizeF(device_.width(), device_.height());
    painter_.setPen(Qt::black);
    UseFont();
}

void QtPrinterFacility::TurnToNewPage() {
    newPageAsked_ = false;
    heading_.clear();
    // As for a document of its own; the new layout applies from the new page on.
    font_ = Font();
    FitReservedWidth();
    AddPage();
    lineOnPage_ = false;
    UseFont();
}

QRectF QtPrinterFacility::PageArea() const {
    QRectF area(0, 0, device_.width(), device_.height());
    if (numbered_) {
        // A blank line and the number's line, in the report font's full size.
        area.setBottom(area.bottom() - 2 * QFontMetricsF(Font(), &device_).lineSpacing());
    }
    return area;
}

void QtPrinterFacility::WritePageNumber() {
    if (!numbered_ || layOutOnly_) {
        return;
    }
    painter_.save();
    painter_.setFont(Font());
    painter_.drawText(QRectF(QPointF(), pageSize_), Qt::AlignRight | Qt::AlignBottom,
                      QStringLiteral("Page %1 of %2").arg(pages_).arg(pageTotal_));
    painter_.restore();
}

void QtPrinterFacility::WriteHeading() {
    for (const auto& [column, text] : heading_) {
        if (!layOutOnly_) {
            painter_.drawText(QPointF(column * charWidth_, lineTop_ + ascent_), text);
        }
    }
    if (!heading_.empty()) {
        lineTop_ += lineHeight_;
    }
}

void QtPrinterFacility::UseFont() {
    painter_.setFont(font_);
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    charWidth_ = metrics.horizontalAdvance(QLatin1Char('0'));
    lineHeight_ = metrics.lineSpacing();
    ascent_ = metrics.ascent();
    pageHeight_ = PageArea().height();
    lineTop_ = 0;
}

void QtPrinterFacility::FitReservedWidth() {
    if (reservedWidth_ <= 0) {
        return;
    }
    // The largest size, in steps of a quarter point, whose reserved width fits the printable
    // width of the page in the given orientation.
    const auto largestFit = [this](QPageLayout::Orientation orientation) {
        device_.setPageOrientation(orientation);
        const double pageWidth =
            device_.pageLayout().paintRectPixels(device_.logicalDpiX()).width();
        QFont font = font_;
        double size = kPointSize;
        for (;; size -= 0.25) {
            font.setPointSizeF(size);
            const QFontMetricsF metrics(font, &device_);
            if (reservedWidth_ * metrics.horizontalAdvance(QLatin1Char('0')) <= pageWidth ||
                size <= 0.25) {
                return size;
            }
        }
    };
    double size = largestFit(QPageLayout::Portrait);
    if (size < kSmallestPortraitPointSize) {
        const double across = largestFit(QPageLayout::Landscape);
        if (across > size) {
            size = across;
        } else {
            device_.setPageOrientation(QPageLayout::Portrait);
        }
    }
    font_.setPointSizeF(size);
}

void QtPrinterFacility::RequireNoError(const char* what) const {
    if (printer_ != nullptr && printer_->Failed()) {
        throw PrintError(what);
    }
}

}  // namespace tavrino::print

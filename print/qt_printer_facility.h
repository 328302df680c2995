#pragma once

#include <QFont>
#include <QPainter>

#include "page_painter.h"
#include "print_line.h"
#include "printer_facility.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace tavrino::print {

// The printer facility on a QPrinter, as that printer is set up: the system's default printer
// for the print commands, a PDF file for tests. It brings its own font and zones and nothing
// else: a fixed-pitch font, print zones of kZoneWidth characters, and a new page whenever the
// next line would not fit on the current one. The font is 10 points unless the reserved width
// needs a smaller one to stay within the printable width of the paper; below 7 points the page
// turns to landscape where that gives a larger font. On a QPdfWriter (a PDF file the user saves)
// it lays out the same pages.
//
// The document opens with the first output. "No printer available" (a native printer without a
// name, a painter that cannot begin, a printer in its error state, a page that cannot be added)
// fails that output with PrintError. A document left open, after a failure, is handed over as
// far as it was written when the facility is destroyed.
//
// Several reports can share one document: StartNewPage puts the next report on a page of its own,
// laid out for the width that report reserves, so each report has the pages it has alone.
class QtPrinterFacility : public PrinterFacility {
public:
    static constexpr double kPointSize = 10;
    // Smaller than this, a wide document is printed across the longer side of the paper.
    static constexpr double kSmallestPortraitPointSize = 7;
    static QFont Font();

    explicit QtPrinterFacility(QPrinter& printer);
    explicit QtPrinterFacility(QPdfWriter& writer);

    void ReserveWidth(int characters) override;
    void WriteItem(std::string_view text) override;
    void ZoneAdvance() override;
    void EndLine() override;
    void EndDocument() override;

    // The next output begins a new page, with the font size and orientation that fit the width
    // reserved after this call. Before the first output it changes nothing.
    void StartNewPage();

    // Gives a page of its own, upright, to a picture, after whatever was written before; the next
    // output begins a new page again.
    void PaintPage(const PagePainter& paint);

private:
    QtPrinterFacility(QPagedPaintDevice& device, QPrinter* printer);
    // Opens the document on the first output and puts the current line on a page that has room
    // for it.
    void StartOutput();
    void Open();
    void TurnToNewPage();
    // Takes the measures of the current font on the device.
    void UseFont();
    // The font size, and the orientation, that fit the reserved width on the printer's paper.
    void FitReservedWidth();
    void RequireNoError(const char* what) const;

    QPagedPaintDevice& device_;
    QPrinter* printer_;  // the device when it is a printer, for the printer's own checks
    QPainter painter_;
    QFont font_;
    PrintLine line_{kZoneWidth};
    int reservedWidth_ = 0;
    bool lineOnPage_ = false;  // the current line has been given its place on a page
    bool newPageAsked_ = false;
    double charWidth_ = 0;
    double lineHeight_ = 0;
    double ascent_ = 0;
    double pageHeight_ = 0;
    double lineTop_ = 0;
};

}  // namespace tavrino::print

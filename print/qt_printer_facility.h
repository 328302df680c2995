#pragma once

#include <QFont>
#include <QPainter>
#include <utility>
#include <vector>

#include "page_painter.h"
#include "print_line.h"
#include "printer_facility.h"
#include "typeset_document.h"

class QPagedPaintDevice;
class QPdfWriter;

namespace tavrino::print {

// What a printer tells of itself beside what it paints, asked while QtPrinterFacility prints on
// it; a PDF writer has nothing of the kind. Kept apart from the printer's own class so that
// writing PDF files needs no printing support (see qprinter_state.h).
class PrinterState {
public:
    virtual ~PrinterState() = default;
    // There is no printer to print on: a native printer without a name.
    virtual bool Absent() const = 0;
    // The printer is in its error state.
    virtual bool Failed() const = 0;
};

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

    // On a printer, whose `state` is asked as the document goes.
    QtPrinterFacility(QPagedPaintDevice& printer, const PrinterState& state);
    explicit QtPrinterFacility(QPdfWriter& writer);

    void ReserveWidth(int characters) override;
    void WriteItem(std::string_view text) override;
    void ZoneAdvance() override;
    void EndLine() override;
    void RepeatLineOnNewPages() override;
    void EndDocument() override;

    // Keeps room at the foot of every page, painted pages too, and writes "Page N of `total`"
    // there. Asked before the first output. A typeset document numbers its own pages.
    void NumberPages(int total);
    // The pages begun so far.
    int Pages() const { return pages_; }
    // Lays the pages out as they would be written but puts no text or picture on them, so that
    // their count comes at a fraction of the cost of writing them. Asked before the first output.
    void LayOutOnly() { layOutOnly_ = true; }

    // The next output begins a new page, with the font size and orientation that fit the width
    // reserved after this call. Before the first output it changes nothing.
    void StartNewPage();

    // Gives a page of its own, upright, to a picture, after whatever was written before; the next
    // output begins a new page again. The picture's area starts one zone of the full-size font in,
    // where the reports' titles and tables start.
    void PaintPage(const PagePainter& paint);

    // Gives pages of their own, upright, to a typeset document, as PaintDocumentPages lays it
    // out; the next output begins a new page again.
    void PaintDocument(const DocumentWriter& write);

private:
    QtPrinterFacility(QPagedPaintDevice& device, const PrinterState* printer);
    // Opens the document on the first output and puts the current line on a page that has room
    // for it.
    void StartOutput();
    void Open();
    void TurnToNewPage();
    // Begins an upright page of its own for a picture or a typeset document.
    void StartPictures();
    // Ends the page, and begins the next.
    void AddPage();
    // The page within the margins, less the room for its number.
    QRectF PageArea() const;
    void WritePageNumber();
    void WriteHeading();
    // Takes the measures of the current font on the device.
    void UseFont();
    // The font size, and the orientation, that fit the reserved width on the printer's paper.
    void FitReservedWidth();
    void RequireNoError(const char* what) const;

    QPagedPaintDevice& device_;
    const PrinterState* printer_;  // when the device is a printer, for the printer's own checks
    QPainter painter_;
    QFont font_;
    PrintLine line_{kZoneWidth};
    // The items of the current line and of the one before, where they stand, and the heading.
    using Items = std::vector<std::pair<int, QString>>;
    Items lineItems_;
    Items lastLine_;
    Items heading_;
    int pages_ = 0;
    // The current page's, which the next page's orientation may already have changed on the device.
    QSizeF pageSize_;
    int pageTotal_ = 0;
    bool numbered_ = false;
    bool layOutOnly_ = false;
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

#pragma once

#include <QFont>
#include <QPainter>

#include "print_line.h"
#include "printer_facility.h"

class QPrinter;

namespace tavrino::print {

// The printer facility on a QPrinter, as that printer is set up: the system's default printer
// for the print commands, a PDF file for tests. It brings its own font and zones and nothing
// else: a fixed-pitch font, print zones of 14 characters, and a new page whenever the next line
// would not fit on the current one.
//
// The document opens with the first output. "No printer available" (a native printer without a
// name, a painter that cannot begin, a printer in its error state, a page that cannot be added)
// fails that output with PrintError. A document left open, after a failure, is handed over as
// far as it was written when the facility is destroyed.
class QtPrinterFacility : public PrinterFacility {
public:
    static constexpr int kZoneWidth = 14;
    static constexpr double kPointSize = 10;
    static QFont Font();

    explicit QtPrinterFacility(QPrinter& printer);

    void WriteItem(std::string_view text) override;
    void ZoneAdvance() override;
    void EndLine() override;
    void EndDocument() override;

private:
    // Opens the document on the first output and puts the current line on a page that has room
    // for it.
    void StartOutput();
    void Open();
    void RequireNoError(const char* what) const;

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    PrintLine line_{kZoneWidth};
    bool lineOnPage_ = false;  // the current line has been given its place on a page
    double charWidth_ = 0;
    double lineHeight_ = 0;
    double ascent_ = 0;
    double pageHeight_ = 0;
    double lineTop_ = 0;
};

}  // namespace tavrino::print

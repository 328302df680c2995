#pragma once

#include <memory>

#include "printer_facility.h"
#include "typeset_document.h"

namespace tavrino::print {

class QtPrinterFacility;

// The printer facility of the print commands: the user's default CUPS printer. QtPrinterFacility
// lays the document out as a PDF file on the printer's default paper; the file is a temporary
// one, so memory stays flat however long the report. EndDocument then hands the file to the
// scheduler with libcups, which tells at each step whether the job was taken (Qt's own CUPS
// output drops that answer).
//
// The document opens with the first output. That output fails with PrintError, and nothing is
// written, when no printer is available or the printer rejects jobs. EndDocument fails with
// PrintError unless the scheduler accepted the whole document as a job; a job that is held, or
// queued on a stopped printer, has been accepted. Either way the document is over.
//
// A document left open when the facility goes, as by a report that failed midway, is handed
// over as far as it was written, and silently: its command has reported the failure already.
// Discard() drops the open document instead, so that nothing of it reaches the printer.
class CupsPrinterFacility : public PrinterFacility {
public:
    CupsPrinterFacility();
    ~CupsPrinterFacility() override;
    CupsPrinterFacility(const CupsPrinterFacility&) = delete;
    CupsPrinterFacility& operator=(const CupsPrinterFacility&) = delete;

    // Kept for each document it opens.
    void ReserveWidth(int characters) override;
    void WriteItem(std::string_view text) override;
    void ZoneAdvance() override;
    void EndLine() override;
    void EndDocument() override;

    // Gives pages of their own to a typeset document, as QtPrinterFacility does.
    void PaintDocument(const DocumentWriter& write);

    // Drops the open document, if any, without handing it over. The next output opens a new one.
    void Discard();

private:
    class Document;
    // The open document's layout; opens the document first when none is open.
    QtPrinterFacility& Layout();

    std::unique_ptr<Document> document_;
    int reservedWidth_ = 0;
};

}  // namespace tavrino::print

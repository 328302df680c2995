#include "cups_printer_facility.h"

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryFile>

#include "cups_destination.h"
#include "qprinter_state.h"
#include "qt_printer_facility.h"

namespace tavrino::print {

// One document: where it goes, and its PDF file as far as it is written. Members go in reverse
// order, so the layout ends its painter while the printer and the file are still there.
class CupsPrinterFacility::Document {
public:
    explicit Document(CupsDestination destination)
        : destination_(std::move(destination)),
          file_(QDir::tempPath() + QStringLiteral("/tavrino-XXXXXX.pdf")) {
        if (!file_.open()) {
            throw PrintError("cannot make a temporary file for the document: " +
                             file_.errorString().toStdString());
        }
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(file_.fileName());
        if (const std::optional<QPageLayout> paper = destination_.PageLayout()) {
            printer_.setPageLayout(*paper);
        }
    }

    QtPrinterFacility& Layout() { return layout_; }

    // Completes the PDF file and hands it to the scheduler.
    void HandOver() {
        layout_.EndDocument();
        destination_.Submit(file_, QCoreApplication::applicationName().toUtf8());
    }

private:
    CupsDestination destination_;
    QTemporaryFile file_;
    QPrinter printer_{QPrinter::HighResolution};
    QPrinterState printerState_{printer_};
    QtPrinterFacility layout_{printer_, printerState_};
};

CupsPrinterFacility::CupsPrinterFacility() = default;

CupsPrinterFacility::~CupsPrinterFacility() {
    if (!document_) {
        return;
    }
    try {
        document_->HandOver();
    } catch (...) {
        // Only a document whose report failed is left open, and its command has said so.
    }
}

void CupsPrinterFacility::ReserveWidth(int characters) {
    reservedWidth_ = characters;
}

void CupsPrinterFacility::WriteItem(std::string_view text) {
    Layout().WriteItem(text);
}

void CupsPrinterFacility::ZoneAdvance() {
    Layout().ZoneAdvance();
}

void CupsPrinterFacility::EndLine() {
    Layout().EndLine();
}

void CupsPrinterFacility::EndDocument() {
    Layout();
    // The document is over whether or not the hand-over succeeds.
    const std::unique_ptr<Document> ending = std::move(document_);
    ending->HandOver();
}

void CupsPrinterFacility::PaintDocument(const DocumentWriter& write) {
    Layout().PaintDocument(write);
}

void CupsPrinterFacility::Discard() {
    document_.reset();
}

QtPrinterFacility& CupsPrinterFacility::Layout() {
    if (!document_) {
        document_ = std::make_unique<Document>(CupsDestination::Default());
        document_->Layout().ReserveWidth(reservedWidth_);
    }
    return document_->Layout();
}

}  // namespace tavrino::print

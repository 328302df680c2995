#pragma once

#include <stdexcept>
#include <string_view>

namespace tavrino::print {

// A failure of the printer: no printer available, a page or a document it cannot take.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the reports write their lines. The facility holds one document, which opens with the
// first output and stays open until EndDocument, and a current position on its current page.
// Items and zones are laid out as PrintLine says; a join needs no operation, since consecutive
// items already join. Any operation may fail with PrintError.
class PrinterFacility {
public:
    virtual ~PrinterFacility() = default;

    // Tells, before the first output, the widest line the document will hold, in characters of
    // the zone width kZoneWidth; a facility that puts lines on paper fits that width across the
    // page. Not an output of its own.
    virtual void ReserveWidth(int characters) = 0;

    // Writes one text item (UTF-8) at the current position, adding nothing around it.
    virtual void WriteItem(std::string_view text) = 0;
    virtual void ZoneAdvance() = 0;
    // Moves to the margin of the next line; when the page is full, the next line continues on a
    // new page. A blank line is an end of line with nothing before it.
    virtual void EndLine() = 0;
    // The line just ended, such as a table's headings, heads every later page of the same report.
    // A facility without pages has nothing to repeat it on.
    virtual void RepeatLineOnNewPages() {}
    // Closes the document and hands it to the printer.
    virtual void EndDocument() = 0;
};

}  // namespace tavrino::print

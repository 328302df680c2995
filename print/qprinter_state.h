#pragma once

#include "qt_printer_facility.h"

class QPrinter;

namespace tavrino::print {

// A QPrinter's own state, for QtPrinterFacility on that printer:
//     QPrinterState state(printer);
//     QtPrinterFacility facility(printer, state);
class QPrinterState final : public PrinterState {
public:
    explicit QPrinterState(const QPrinter& printer) : printer_(printer) {}

    bool Absent() const override;
    bool Failed() const override;

private:
    const QPrinter& printer_;
};

}  // namespace tavrino::print

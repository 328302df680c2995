#include "qprinter_state.h"

#include <QPrinter>

namespace tavrino::print {

bool QPrinterState::Absent() const {
    return printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName().isEmpty();
}

bool QPrinterState::Failed() const {
    return printer_.printerState() == QPrinter::Error;
}

}  // namespace tavrino::print

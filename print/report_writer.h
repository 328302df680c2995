#pragma once

#include <functional>

#include "printer_facility.h"

namespace tavrino::print {

// Writes the lines of one report to a facility.
using ReportWriter = std::function<void(PrinterFacility&)>;

}  // namespace tavrino::print

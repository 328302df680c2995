#pragma once

#include <cstdint>
#include <functional>

#include "printer_facility.h"

namespace tavrino::print {

// The width, in characters, of the widest line that `write` puts out, laid out in zones of
// kZoneWidth. Writing stops quietly at the first failure: the document itself will fail at the
// same place, so the lines after it never need room.
int WidestLine(const std::function<void(PrinterFacility&)>& write);

// The lines that `write` ends, counted as WidestLine measures them: up to the first failure.
std::int64_t CountLines(const std::function<void(PrinterFacility&)>& write);

}  // namespace tavrino::print

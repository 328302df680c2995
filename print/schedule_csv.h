#pragma once

#include <QIODevice>
#include <cstdint>

#include "amortization_schedule.h"
#include "work_control.h"

namespace tavrino::print {

// Writes the schedule as the grid shows it, as CSV (see CsvWriter) that any spreadsheet reads:
// the heading row "Period,Payment,Interest,Principal,Balance"; rows 1 to n with the row number
// and the payment, interest, principal and balance; and the totals row, labelled "Total", with
// the sums and an empty balance. Amounts are written through the money picture with "." as the
// decimal separator and no grouping, whatever the regional settings: 99900.45, .50.
//
// Fails with LoanError, before anything is written, when the schedule does not hold rows 1 to
// n + 1, and with std::runtime_error when `out` fails. `control` is stepped at each row written;
// when it says stop, the writing ends there with WorkStopped.
void WriteScheduleCsv(QIODevice& out, const AmortizationSchedule& schedule, std::int32_t n,
                      const WorkControl& control = {});

}  // namespace tavrino::print

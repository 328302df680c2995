#pragma once

#include "loan_state.h"

namespace tavrino {

// Discards every row of the state's schedule; their memory goes back to the system unless a copy of
// the schedule still holds them.
void EraseSchedule(LoanState& state);

// Builds the state's schedule anew from its quantities: rows 1 to n and the totals row. Fails with
// LoanError for a negative n or one beyond the schedule's capacity, a schedule that does not fit in
// memory, or a figure that overflows; in the last case the rows before the failing one remain.
void BuildSchedule(LoanState& state);

}  // namespace tavrino

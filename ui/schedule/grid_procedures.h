#pragma once

#include "loan_state.h"

namespace tavrino::ui {

class ScheduleGrid;

// The two ways a schedule reaches the grid; nothing else writes it.

// Lays the grid out and empties it: five columns, column 0 775 twips wide and the others 1500,
// the headings "Period", "Payment", "Interest", "Principal" and "Balance" centred in row 0 and
// one empty row below them.
void InitGrid(ScheduleGrid& flxAmort);

// Shows the state's schedule in the laid-out grid: n + 2 rows, rows 1 to n with the periods and
// row n + 1 with the totals. The grid takes the rows as they are now; later changes of the state
// leave it as it is. Fails with LoanError, before the grid is changed, when the grid cannot hold
// that many rows or the schedule does not hold them.
void FillGrid(ScheduleGrid& flxAmort, const LoanState& state);

}  // namespace tavrino::ui

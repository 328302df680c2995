#include "grid_procedures.h"

#include "schedule_grid.h"
#include "schedule_model.h"
#include "twips.h"

namespace tavrino::ui {

void InitGrid(ScheduleGrid& flxAmort) {
    // The grid always lets the user resize rows and columns and draws its fixed cells inset.
    flxAmort.Model().LayOut({"Period", "Payment", "Interest", "Principal", "Balance"});
    flxAmort.SetEveryColumnWidth(Twips(1500));
    flxAmort.SetColumnWidth(0, Twips(775));
}

void FillGrid(ScheduleGrid& flxAmort, const LoanState& state) {
    flxAmort.Model().Fill(state.Schedule, state.n);
}

}  // namespace tavrino::ui

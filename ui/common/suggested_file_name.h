#pragma once

#include <QString>

#include "loan_state.h"

namespace tavrino::ui {

// A name to offer for a file about the loan, without its suffix: `what`, the present balance, the
// rate and the number of periods, numbers without trailing zeros ("schedule-100000-6pct-360").
QString SuggestedFileName(const QString& what, const LoanState& loan);

}  // namespace tavrino::ui

#pragma once

#include "loan_state.h"

namespace tavrino {

// The totals of the results report, worked out from the stored quantities at full precision,
// never from their rounded display. Each fails with LoanError when its result is not a finite
// double.

// n × pmt.
double TotalPayments(const LoanState& state);

// ((n × pmt) − PV) + FV: what the payments bring in beyond the fall of the balance.
double TotalInterest(const LoanState& state);

}  // namespace tavrino

#pragma once

#include "loan_keywords.h"
#include "loan_state.h"

namespace tavrino {

// The state's value of `quantity`; the number of periods as a double.
double QuantityOf(const LoanState& state, Quantity quantity);

// Stores `value` as the state's `quantity`. The number of periods takes only a whole number in
// the 32-bit range: anything else fails with LoanError and stores nothing.
void SetQuantityOf(LoanState& state, Quantity quantity, double value);

}  // namespace tavrino

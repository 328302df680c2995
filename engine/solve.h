#pragma once

#include <cstdint>

#include "loan_keywords.h"
#include "loan_state.h"

namespace tavrino {

// Each solve works out one loan quantity from the other four, the timing and the frequency,
// stores it in the state at full precision and returns it. A solve that fails throws LoanError
// and leaves every quantity as it was.

double CalcPV(LoanState& state);
double Calcpmt(LoanState& state);
double Calci(LoanState& state);
std::int32_t Calcn(LoanState& state);
double CalcFV(LoanState& state);

// The solve of `quantity`: one of the five above. Returns the value it stored, the number of
// periods as a double.
double Solve(LoanState& state, Quantity quantity);

}  // namespace tavrino

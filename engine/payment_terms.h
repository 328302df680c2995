#pragma once

#include <cstdint>
#include <string>

#include "loan_state.h"

namespace tavrino {

// Sets the payment timing together with its printed name.
void SetUpFront(LoanState& state, bool upFront);

// Sets the payments per year (52, 26 or 12) together with the name of one period.
void SetPeriodsPerYear(LoanState& state, std::int16_t periodsPerYear);

// The frequency of payments in words: "weekly", "bi-weekly" or "monthly".
std::string FrequencyName(std::int16_t periodsPerYear);

// The timing of payments in words: "up front" or "in arrears" (the state's TimingName is the
// results report's own spelling).
std::string TimingWords(bool upFront);

// The number of periods that keeps a loan of n periods about as long in years when the
// frequency changes: n × newPerYear / oldPerYear, rounded down. Fails with LoanError when the
// result does not fit 32 bits.
std::int32_t RescalePeriods(std::int32_t n, std::int16_t newPerYear, std::int16_t oldPerYear);

}  // namespace tavrino

#pragma once

#include <vector>

#include "cash_flows.h"

namespace tavrino {

// The internal rate of return of dated flows as spreadsheets' XIRR defines it:
//
//     Σ P_k / (1 + r)^((d_k − d_1) / 365) = 0
//
// the times being the actual days from the first flow over 365, whatever the year. Unlike the
// spreadsheets' iteration it needs no guess, finds the rate wherever one exists and gives every
// rate of flows that have several. In percent, lowest first. Fails with LoanError as
// NetFlowsByDate and RatesOf do.
std::vector<double> XirrOf(std::vector<DatedFlow> flows);

}  // namespace tavrino

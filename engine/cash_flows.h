#pragma once

#include <chrono>
#include <vector>

namespace tavrino {

// Money changing hands on a date: positive when it goes to the borrower (an advance), negative
// when it comes from the borrower (a payment).
struct DatedFlow {
    std::chrono::sys_days date;
    double amount = 0;

    friend bool operator==(const DatedFlow&, const DatedFlow&) = default;
};

// The flows in order of date, those of one date added together and those that come to nothing
// left out: what every rate of the flows is worked out from. Fails with LoanError for an amount
// that is not a finite number, or a sum that is not.
std::vector<DatedFlow> NetFlowsByDate(std::vector<DatedFlow> flows);

}  // namespace tavrino

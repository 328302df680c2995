#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace tavrino {

// An extra payment made once, in a given period, on top of the scheduled one.
struct OneOffExtra {
    std::int64_t period = 0;
    double amount = 0;

    friend bool operator==(const OneOffExtra&, const OneOffExtra&) = default;
};

// A new annual rate in percent, in force from a given period on.
struct RateChange {
    std::int64_t fromPeriod = 0;
    double annualRate = 0;

    friend bool operator==(const RateChange&, const RateChange&) = default;
};

// What the Loan Analysis adds to a loan: when the payments fall, the extra payments, the changes
// of the rate, and whether money is kept in whole cents. Periods count from 1 to the loan's n.
struct AnalysisInputs {
    std::chrono::year_month_day firstPaymentDate;
    double extraPayment = 0;  // added to every payment from extraFromPeriod on
    std::int64_t extraFromPeriod = 1;
    std::vector<OneOffExtra> oneOffExtras;
    std::vector<RateChange> rateChanges;
    bool wholeCents = true;

    friend bool operator==(const AnalysisInputs&, const AnalysisInputs&) = default;
};

// The same inputs without any extra payment: the loan the savings are measured against.
inline AnalysisInputs WithoutExtras(AnalysisInputs inputs) {
    inputs.extraPayment = 0;
    inputs.oneOffExtras.clear();
    return inputs;
}

}  // namespace tavrino

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "analysis_inputs.h"
#include "loan_costs.h"

namespace tavrino {

// A one-off extra payment as the user gives it: at a period, or on a date, when it falls on the
// first payment on or after that date.
struct OneOffEntry {
    std::variant<std::int64_t, std::chrono::year_month_day> when;
    double amount = 0;

    friend bool operator==(const OneOffEntry&, const OneOffEntry&) = default;
};

// The Loan Analysis inputs as the user gives them, with the loan's costs: what its window holds
// and a loan file keeps.
// A one-off payment given by its date finds its period only against the loan's calendar, so that
// it stays on its date when the first payment date or the frequency changes.
struct AnalysisEntries {
    std::chrono::year_month_day firstPaymentDate;
    double extraPayment = 0;
    std::int64_t extraFromPeriod = 1;
    std::vector<OneOffEntry> oneOffExtras;
    std::vector<RateChange> rateChanges;
    bool wholeCents = true;
    std::optional<LoanCosts> costs;  // none: the loan's costs are not asked for

    friend bool operator==(const AnalysisEntries&, const AnalysisEntries&) = default;
};

// The inputs the entries give a loan of `periodsPerYear` payments a year. Fails with LoanError, as
// PaymentCalendar does, for a first payment date that does not exist or another frequency.
AnalysisInputs InputsOf(const AnalysisEntries& entries, std::int16_t periodsPerYear);

}  // namespace tavrino

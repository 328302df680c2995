/*
 * Records a loan's payment timing and frequency in its state together with their printed names,
 * gives the same settings in words, and rescales a period count when the frequency changes.
 */
#include "payment_terms.h"

#include "loan_error.h"
#include "number_text.h"

namespace tavrino {

void SetUpFront(LoanState& state, bool upFront) {
    state.UpFront = upFront ? 1 : 0;
    state.TimingName = upFront ? "Up Front" : "In Arears";
}

void SetPeriodsPerYear(LoanState& state, std::int16_t periodsPerYear) {
    switch (periodsPerYear) {
        case 52:
            state.PeriodName = "weeks";
            break;
        case 26:
            state.PeriodName = "fortnights";
            break;
        case 12:
            state.PeriodName = "months";
            break;
        default:
            throw LoanError("payments per year must be 52, 26 or 12");
    }
    // Stored only once the switch accepts the value, so a rejected value leaves both fields
    // unchanged.
    state.PeriodsPerYear = periodsPerYear;
}

std::int32_t RescalePeriods(std::int32_t n, std::int16_t newPerYear, std::int16_t oldPerYear) {
    // Formed in 64 bits: the product overflows 32 for loans beyond about 41 million weeks.
    const auto product = static_cast<std::int64_t>(n) * newPerYear;
    // For example, 120 monthly periods moved to weekly gives 120 × 52 / 12 = 520.
    return WholePart(static_cast<double>(product) / static_cast<double>(oldPerYear));
}

std::string FrequencyName(std::int16_t periodsPerYear) {
    switch (periodsPerYear) {
        case 52:
            return "weekly";
        case 26:
            return "bi-weekly";
        // Any value other than 52 or 26 reads as monthly.
        default:
            return "monthly";
    }
}

std::string TimingWords(bool upFront) {
    return upFront ? "up front" : "in arrears";
}

}  // namespace tavrino

#include "analysis_entries.h"

#include "payment_calendar.h"

namespace tavrino {

AnalysisInputs InputsOf(const AnalysisEntries& entries, std::int16_t periodsPerYear) {
    const PaymentCalendar calendar(entries.firstPaymentDate, periodsPerYear);
    AnalysisInputs inputs{.firstPaymentDate = entries.firstPaymentDate,
                          .extraPayment = entries.extraPayment,
                          .extraFromPeriod = entries.extraFromPeriod,
                          .oneOffExtras = {},
                          .rateChanges = entries.rateChanges,
                          .wholeCents = entries.wholeCents};
    for (const OneOffEntry& entry : entries.oneOffExtras) {
        const auto* date = std::get_if<std::chrono::year_month_day>(&entry.when);
        inputs.oneOffExtras.push_back(
            {.period = date ? calendar.FirstPeriodOnOrAfter(std::chrono::sys_days{*date})
                            : std::get<std::int64_t>(entry.when),
             .amount = entry.amount});
    }
    return inputs;
}

}  // namespace tavrino

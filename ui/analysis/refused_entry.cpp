#include "refused_entry.h"

#include <cstdint>

#include "analysis_terms.h"
#include "loan_error.h"

namespace tavrino::ui {

namespace {

std::optional<std::string> Refusal(const LoanState& loan, const AnalysisInputs& inputs) {
    try {
        if (inputs.wholeCents) {
            CheckedTerms<std::int64_t>(loan, inputs);
        } else {
            CheckedTerms<double>(loan, inputs);
        }
        return std::nullopt;
    } catch (const LoanError& error) {
        return error.what();
    }
}

}  // namespace

std::optional<RefusedEntry> FirstRefusedEntry(const LoanState& loan, const AnalysisInputs& inputs) {
    using Input = RefusedEntry::Input;
    AnalysisInputs none = WithoutExtras(inputs);
    none.extraFromPeriod = 1;
    none.rateChanges.clear();
    if (Refusal(loan, none)) {
        return std::nullopt;
    }
    AnalysisInputs alone = none;
    alone.extraPayment = inputs.extraPayment;
    if (auto reason = Refusal(loan, alone)) {
        return RefusedEntry{.input = Input::ExtraPayment, .reason = *reason};
    }
    alone.extraFromPeriod = inputs.extraFromPeriod;
    if (auto reason = Refusal(loan, alone)) {
        return RefusedEntry{.input = Input::ExtraFromPeriod, .reason = *reason};
    }
    // An entry refused with nothing in its second column is refused for its period.
    for (std::size_t k = 0; k < inputs.oneOffExtras.size(); ++k) {
        alone = none;
        alone.oneOffExtras = {inputs.oneOffExtras[k]};
        if (auto reason = Refusal(loan, alone)) {
            alone.oneOffExtras[0].amount = 0;
            const int column = Refusal(loan, alone) ? 0 : 1;
            return RefusedEntry{
                .input = Input::OneOff, .index = k, .column = column, .reason = *reason};
        }
    }
    for (std::size_t k = 0; k < inputs.rateChanges.size(); ++k) {
        alone = none;
        alone.rateChanges = {inputs.rateChanges[k]};
        if (auto reason = Refusal(loan, alone)) {
            alone.rateChanges[0].annualRate = 0;
            const int column = Refusal(loan, alone) ? 0 : 1;
            return RefusedEntry{
                .input = Input::RateChange, .index = k, .column = column, .reason = *reason};
        }
    }
    return std::nullopt;
}

}  // namespace tavrino::ui

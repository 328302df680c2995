#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "analysis_inputs.h"
#include "loan_state.h"

namespace tavrino::ui {

// An entry of the analysis inputs that the loan refuses, and why.
struct RefusedEntry {
    enum class Input { ExtraPayment, ExtraFromPeriod, OneOff, RateChange };
    Input input;
    std::size_t index = 0;  // of the one-off payment or the rate change
    int column = 0;         // 0: its period, 1: its amount or rate
    std::string reason;
};

// The first entry the loan refuses taken alone, in the order of the form; none when every entry
// is taken alone, or when the loan refuses even no entries (then no entry is to blame). The
// analysis says why in words that do not tell where the entry was typed: this finds it.
std::optional<RefusedEntry> FirstRefusedEntry(const LoanState& loan, const AnalysisInputs& inputs);

}  // namespace tavrino::ui

#include "loan_document.h"

#include "loan_error.h"
#include "schedule_procedures.h"
#include "solve.h"

namespace tavrino::ui {

double LoanDocument::Solve(Quantity quantity) {
    MarkSolved(std::nullopt);
    const double value = tavrino::Solve(state_, quantity);
    MarkSolved(quantity);
    return value;
}

void LoanDocument::Reset() {
    EraseSchedule(state_);
    ResetLoanState(state_);
    MarkSolved(std::nullopt);
}

void LoanDocument::MarkSolved(std::optional<Quantity> solved) {
    if (solved != solved_) {
        solved_ = solved;
        emit solvedChanged(solved_);
    }
}

void LoanDocument::SetAnalysisEntries(const AnalysisEntries& entries) {
    analysis_ = entries;
}

void LoanDocument::SetUnreadableAnalysis(const std::string& reason) {
    analysis_ = reason;
}

void LoanDocument::DropAnalysis() {
    analysis_.reset();
}

void LoanDocument::LoadAnalysis(const AnalysisEntries& entries) {
    analysis_ = entries;
    emit analysisLoaded(entries);
}

files::LoanFile LoanDocument::File() const {
    std::optional<AnalysisEntries> entries;
    if (analysis_) {
        if (const auto* reason = std::get_if<std::string>(&*analysis_)) {
            throw LoanError(*reason);
        }
        entries = std::get<AnalysisEntries>(*analysis_);
    }
    return files::LoanFileOf(state_, solved_, std::move(entries));
}

}  // namespace tavrino::ui

#pragma once

#include <QObject>
#include <optional>
#include <string>
#include <variant>

#include "analysis_entries.h"
#include "compared_loans.h"
#include "loan_file.h"
#include "loan_keywords.h"
#include "loan_state.h"

namespace tavrino::ui {

// What the user works on, beside the windows that show it: the loan with its schedule, the
// quantity the last solve worked out, the inputs of the Loan Analysis while its window is open,
// and the loans kept for comparison. The windows store what the user enters here and show what it
// holds; the commands read and change it, never a window. One per run; nothing of it is kept.
class LoanDocument final : public QObject {
    Q_OBJECT

public:
    explicit LoanDocument(QObject* parent = nullptr) : QObject(parent) {}

    // The loan's quantities, terms and schedule: the one record that the main window's fields and
    // options store into, and that the solves and the schedule work on.
    LoanState& State() { return state_; }
    const LoanState& State() const { return state_; }

    // The quantity the last successful solve worked out: none before any solve, after a failed
    // one and after Reset.
    std::optional<Quantity> Solved() const { return solved_; }
    // Works `quantity` out from the others (the engine's Solve) and marks it solved; returns it.
    // The mark goes first, so a solve that fails with LoanError leaves no quantity marked and
    // every quantity as it was.
    double Solve(Quantity quantity);
    // The start state: every quantity at its start value, no schedule, nothing solved.
    void Reset();

    // The Loan Analysis window keeps its inputs here while it is open, as typed: the entries, or
    // why they cannot be read; and drops them when it closes.
    void SetAnalysisEntries(const AnalysisEntries& entries);
    void SetUnreadableAnalysis(const std::string& reason);
    void DropAnalysis();
    // Puts entries into the open Loan Analysis window, as opening a loan file does: the window
    // shows them and analyses the loan as it is now. They must be entries the window can show.
    void LoadAnalysis(const AnalysisEntries& entries);

    ComparedLoans& Compared() { return compared_; }

    // The loan as a loan file keeps it: what Save Loan writes, Pin for Comparison keeps and
    // Compare Loans shows first. Fails with LoanError, saying why, while the inputs of the Loan
    // Analysis cannot be read.
    files::LoanFile File() const;

signals:
    void solvedChanged(std::optional<Quantity> solved);
    void analysisLoaded(const AnalysisEntries& entries);

private:
    void MarkSolved(std::optional<Quantity> solved);

    LoanState state_;
    std::optional<Quantity> solved_;
    // None while the Loan Analysis window is closed.
    std::optional<std::variant<AnalysisEntries, std::string>> analysis_;
    ComparedLoans compared_;
};

}  // namespace tavrino::ui

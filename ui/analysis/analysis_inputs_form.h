#pragma once

#include <QWidget>
#include <cstdint>

#include "analysis_entries.h"
#include "analysis_inputs.h"
#include "loan_state.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;

namespace tavrino::ui {

class EntryError;
class EntryTable;

// The inputs of the Loan Analysis window: the first payment date, an extra payment every period
// from a given period on, one-off extra payments (each at a period or a date), rate changes, and
// whole cents. The date starts on the first day of next month and whole cents are on.
class AnalysisInputsForm final : public QWidget {
    Q_OBJECT

public:
    explicit AnalysisInputsForm(QWidget* parent = nullptr);

    // The inputs as typed. A one-off payment given by a date falls on the first payment on or after
    // it, by the calendar of `periodsPerYear` payments a year. Rows of the tables left empty are
    // no entries. Fails with EntryError, naming the input, for a text that is not a number, a
    // period or a date.
    AnalysisInputs Inputs(std::int16_t periodsPerYear) const;

    // The inputs as typed for `loan`. Fails with EntryError, saying why and where, for a text that
    // is not read or an entry the loan does not take (a period beyond it, a negative amount).
    AnalysisInputs CheckedInputs(const LoanState& loan) const;
    // Marks the field or cell of the error with a warning sign, its tooltip saying why; the mark
    // before goes.
    void MarkBadEntry(const EntryError& error);
    void ClearMarks();

    // The inputs as typed, one-off payments given by date kept so. Fails as Inputs does.
    AnalysisEntries Entries() const;
    // Fails with LoanError for entries the form cannot show: a first payment date outside the
    // dates its field takes.
    static void CheckEntries(const AnalysisEntries& entries);
    // Shows the entries in the inputs, numbers as they would be typed, announcing no change but
    // the edit. Fails as CheckEntries does, changing nothing.
    void SetEntries(const AnalysisEntries& entries);

    QDateEdit& FirstDate() const { return *firstDate_; }
    QLineEdit& Extra() const { return *extra_; }
    QLineEdit& ExtraFrom() const { return *extraFrom_; }
    QCheckBox& WholeCents() const { return *wholeCents_; }
    EntryTable& OneOffs() const { return *oneOffs_; }
    EntryTable& RateChanges() const { return *rateChanges_; }

signals:
    // An input has changed: the analysis is to be worked out again.
    void changed();
    // What Entries() reads has changed, whether or not the analysis is to be worked out again: a
    // number is being typed, or SetEntries has shown new entries.
    void edited();

private:
    QLineEdit* AddNumberField(const QString& text);

    QDateEdit* firstDate_;
    QLineEdit* extra_;
    QLineEdit* extraFrom_;
    QCheckBox* wholeCents_;
    EntryTable* oneOffs_;
    EntryTable* rateChanges_;
};

}  // namespace tavrino::ui

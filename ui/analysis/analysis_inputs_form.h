#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "analysis_entries.h"
#include "analysis_inputs.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;

namespace tavrino::ui {

class EntryTable;

// The inputs of the Loan Analysis window: the first payment date, an extra payment every period
// from a given period on, one-off extra payments (each at a period or a date), rate changes, and
// whole cents; and, when the Costs group is checked, the loan's costs: the loan date (empty: a
// regular first period), points, fees at signing and fees added to the loan. The date starts on
// the first day of next month, whole cents are on and the costs are off.
class AnalysisInputsForm final : public QWidget {
    Q_OBJECT

public:
    explicit AnalysisInputsForm(QWidget* parent = nullptr);

    // The inputs as typed. A one-off payment given by a date falls on the first payment on or after
    // it, by the calendar of `periodsPerYear` payments a year. Rows of the tables left empty are
    // no entries. Fails with LoanError, naming the input, for a text that is not a number, a
    // period or a date.
    AnalysisInputs Inputs(std::int16_t periodsPerYear) const;

    // The costs as typed, none while the Costs group is unchecked. Fails with LoanError, naming
    // the input, for a text that is not a number or a date.
    std::optional<LoanCosts> Costs() const;

    // The inputs as typed with the costs, one-off payments given by date kept so. Fails as Inputs
    // and Costs do.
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
    QGroupBox& CostsGroup() const { return *costs_; }
    QLineEdit& LoanDate() const { return *loanDate_; }
    QLineEdit& Points() const { return *points_; }
    QLineEdit& FeesAtSigning() const { return *feesAtSigning_; }
    QLineEdit& FeesFinanced() const { return *feesFinanced_; }

signals:
    // An input has changed: the analysis is to be worked out again.
    void changed();
    // What Entries() reads has changed, whether or not the analysis is to be worked out again: a
    // number is being typed, or SetEntries has shown new entries.
    void edited();

private:
    QLineEdit* AddNumberField(const QString& text);
    QGroupBox* MakeCostsGroup();
    void SetCosts(const std::optional<LoanCosts>& costs);

    QDateEdit* firstDate_;
    QLineEdit* extra_;
    QLineEdit* extraFrom_;
    QCheckBox* wholeCents_;
    EntryTable* oneOffs_;
    EntryTable* rateChanges_;
    QGroupBox* costs_;
    QLineEdit* loanDate_;
    QLineEdit* points_;
    QLineEdit* feesAtSigning_;
    QLineEdit* feesFinanced_;
};

}  // namespace tavrino::ui

#pragma once

#include <QGroupBox>

#include "loan_analysis.h"

class QLabel;

namespace tavrino::ui {

// The analysis in a few figures: when the loan is paid off, how many payments, what is paid and
// what of it is interest; and what the extra payments save against the same loan without them.
class AnalysisSummaryPanel final : public QGroupBox {
    Q_OBJECT

public:
    explicit AnalysisSummaryPanel(QWidget* parent = nullptr);

    void SetSummary(const AnalysisSummary& summary);

private:
    QLabel* AddFigure(int row, int column, const QString& caption, const char* name);

    QLabel* payoffDate_;
    QLabel* payments_;
    QLabel* totalPaid_;
    QLabel* totalInterest_;
    QLabel* totalExtra_;
    QLabel* periodsSaved_;
    QLabel* timeSaved_;
    QLabel* interestSaved_;
    QLabel* termNote_;  // shown only when rounding repays the loan before its term
};

}  // namespace tavrino::ui

#include "analysis_summary_panel.h"

#include <QGridLayout>
#include <QLabel>

#include "analysis_report.h"
#include "analysis_text.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

// Columns of the figures: a caption and its value, twice side by side.
constexpr int kWithExtras = 0;
constexpr int kAgainstWithout = 2;

}  // namespace

AnalysisSummaryPanel::AnalysisSummaryPanel(QWidget* parent) : QGroupBox("Summary", parent) {
    auto* grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setHorizontalSpacing(12);
    payoffDate_ = AddFigure(0, kWithExtras, "Paid off on:", "payoffDate");
    payments_ = AddFigure(1, kWithExtras, "Number of payments:", "payments");
    totalPaid_ = AddFigure(2, kWithExtras, "Total paid:", "totalPaid");
    totalInterest_ = AddFigure(3, kWithExtras, "Total interest:", "totalInterest");
    totalExtra_ = AddFigure(4, kWithExtras, "Extra paid:", "totalExtra");
    auto* against = new QLabel("Against the loan without extra payments:", this);
    grid->addWidget(against, 0, kAgainstWithout, 1, 2);
    periodsSaved_ = AddFigure(1, kAgainstWithout, "Periods saved:", "periodsSaved");
    timeSaved_ = AddFigure(2, kAgainstWithout, "Time saved:", "timeSaved");
    interestSaved_ = AddFigure(3, kAgainstWithout, "Interest saved:", "interestSaved");
    termNote_ = new QLabel(this);
    termNote_->setObjectName("termNote");
    termNote_->setWordWrap(true);
    termNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    termNote_->hide();
    grid->addWidget(termNote_, 5, kWithExtras, 1, 4);
}

QLabel* AnalysisSummaryPanel::AddFigure(int row, int column, const QString& caption,
                                        const char* name) {
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(new QLabel(caption, this), row, column);
    auto* value = new QLabel(this);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(value, row, column + 1);
    return value;
}

void AnalysisSummaryPanel::SetSummary(const AnalysisSummary& summary) {
    payoffDate_->setText(DateText(summary.payoffDate));
    payments_->setText(CountText(summary.payments));
    totalPaid_->setText(MoneyText(summary.totalPaid));
    totalInterest_->setText(MoneyText(summary.totalInterest));
    totalExtra_->setText(MoneyText(summary.totalExtra));
    periodsSaved_->setText(CountText(summary.periodsSaved));
    timeSaved_->setText(DurationText(summary.timeSaved));
    interestSaved_->setText(MoneyText(summary.interestSaved));
    termNote_->setText(
        QString::fromStdString(print::TermNote(summary, print::RegionalNumberFormat())));
    termNote_->setVisible(summary.periodsLeftOfTerm != 0);
}

}  // namespace tavrino::ui

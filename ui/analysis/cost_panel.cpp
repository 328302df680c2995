#include "cost_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "cost_report.h"
#include "regional_format.h"

namespace tavrino::ui {

CostPanel::CostPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("costPanel");
    figures_ = new QLabel(this);
    figures_->setObjectName("costFigures");
    figures_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notes_ = new QLabel(QString::fromStdString(print::CostNotesText()), this);
    notes_->setObjectName("costNotes");
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(figures_);
    layout->addWidget(notes_);
    layout->addStretch();
}

void CostPanel::SetResult(const AnalysisResult& result) {
    if (!result.costFigures) {
        figures_->setText(result.costError);
        notes_->hide();
        return;
    }
    // Two columns of label and value in a rich-text table: as many lines as the figures.
    QString rows;
    for (const print::CostLine& line :
         print::CostLines(*result.costs, *result.costFigures, print::RegionalNumberFormat())) {
        rows += QStringLiteral("<tr><td>%1</td><td style=\"padding-left:12px\">%2</td></tr>")
                    .arg(QString::fromStdString(line.label).toHtmlEscaped(),
                         QString::fromStdString(line.value).toHtmlEscaped());
    }
    figures_->setText("<table>" + rows + "</table>");
    notes_->show();
}

}  // namespace tavrino::ui

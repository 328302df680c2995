#pragma once

#include <QWidget>

#include "analysis_result.h"

class QLabel;

namespace tavrino::ui {

// The cost of the loan: the figures of its costs as print::CostLines gives them, what they leave
// out and how they count a first period that is not regular; or why the costs give no figures.
class CostPanel final : public QWidget {
    Q_OBJECT

public:
    explicit CostPanel(QWidget* parent = nullptr);

    // Shows the result's cost figures; it must have costs.
    void SetResult(const AnalysisResult& result);

private:
    QLabel* figures_;
    QLabel* notes_;
};

}  // namespace tavrino::ui

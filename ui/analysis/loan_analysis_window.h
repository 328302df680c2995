#pragma once

#include <memory>

#include "analysis_tables.h"
#include "loan_document.h"
#include "loan_state.h"
#include "secondary_window.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace tavrino::ui {

class AnalysisInputsForm;
class AnalysisRunner;
class AnalysisSummaryPanel;
class CostPanel;
class LineChart;
class LongTable;
struct AnalysisResult;

// The Loan Analysis window: a loan of the main window with payment dates, extra payments, rate
// changes and whole cents, shown as a summary, the schedule, the years, and charts of the balance
// and of interest against principal.
//
// It analyses a copy of the document's loan, taken when it opens and again on "Refresh from main
// window", and works the analysis out again whenever an input changes: a long loan on a worker
// thread, so the window stays responsive; only the newest analysis is shown. A loan that cannot be
// analysed shows, in place of the figures, the reason in words. The inputs as typed are kept in
// the document while the window is open; entries the document loads are shown and analysed.
//
// Below the results a row of buttons: Export... (also Ctrl+S) saves the schedule or the yearly
// summary as CSV, or everything as PDF; Refresh; Close.
class LoanAnalysisWindow final : public SecondaryWindow {
    Q_OBJECT

public:
    // `document` must outlive the window. The window belongs to `owner` (if any), closes with it
    // and stays above it. Closing the window discards it.
    explicit LoanAnalysisWindow(LoanDocument& document, QWidget* owner = nullptr);

    // Takes the loan from the document again and analyses it.
    void Refresh();

    AnalysisInputsForm& Inputs() const { return *inputs_; }
    AnalysisSummaryPanel& Summary() const { return *summary_; }
    ScheduleTableModel& ScheduleModel() const { return *scheduleModel_; }
    YearTableModel& YearModel() const { return *yearModel_; }
    LongTable& ScheduleTable() const { return *scheduleTable_; }
    LineChart& BalanceChart() const { return *balanceChart_; }
    LineChart& YearChart() const { return *yearChart_; }
    // Its tab is shown while the inputs ask for the loan's costs.
    CostPanel& Costs() const { return *costs_; }
    // The reason the loan cannot be analysed, while it is shown; empty while the figures are.
    QString Message() const;

private:
    void Build();
    void LayOut();
    void Connect();
    QWidget* MakeResultsPage();
    QWidget* MakeMessagePage();
    void Analyse();
    // Keeps the inputs as typed in the document.
    void KeepEntries();
    // Export...: the file dialog, offering first the file of the tab shown.
    void Export();
    void ShowResult(const std::shared_ptr<const AnalysisResult>& result);
    void ShowMessage(const QString& message);
    // Greys the figures while newer ones are worked out; Export is offered only for the newest.
    void SetWorking(bool working);

    LoanDocument& document_;
    LoanState loan_;                                // the copy analysed, without the schedule
    std::shared_ptr<const AnalysisResult> result_;  // shown; none while a message is
    AnalysisRunner* runner_;
    QLabel* loanCaption_;
    QLabel* loanText_;
    AnalysisInputsForm* inputs_;
    QStackedWidget* pages_;
    AnalysisSummaryPanel* summary_;
    QTabWidget* tabs_;
    ScheduleTableModel* scheduleModel_;
    YearTableModel* yearModel_;
    LongTable* scheduleTable_;
    LongTable* yearTable_;
    LineChart* balanceChart_;
    LineChart* yearChart_;
    CostPanel* costs_;
    QLabel* message_;
    QProgressBar* progress_;
    QPushButton* export_;
    QPushButton* refresh_;
    QPushButton* close_;
};

// Opens the Loan Analysis window of `owner` on the document's loan as it is now, or, when `owner`
// already has one open, brings that one to the front as it is. Without an owner each call opens a
// window of its own. Returns the window shown.
LoanAnalysisWindow* ShowLoanAnalysis(QWidget* owner, LoanDocument& document);

}  // namespace tavrino::ui

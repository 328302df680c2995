#include "loan_analysis_window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis_export.h"
#include "analysis_inputs_form.h"
#include "analysis_result.h"
#include "analysis_runner.h"
#include "analysis_summary_panel.h"
#include "analysis_text.h"
#include "cost_panel.h"
#include "headed_table_accessible.h"
#include "line_chart.h"
#include "loan_error.h"
#include "long_table.h"

namespace tavrino::ui {

namespace {

constexpr int kResultsPage = 0;
constexpr int kMessagePage = 1;

}  // namespace

LoanAnalysisWindow::LoanAnalysisWindow(LoanDocument& document, QWidget* owner)
    : SecondaryWindow(owner, {}, "LoanAnalysisWindow", "Loan Analysis"),
      document_(document),
      loan_(LoanTermsOf(document.State())) {
    Build();
    LayOut();
    PlaceCentred(QSize(1100, 720));
    Connect();
    loanText_->setText(LoanText(loan_));
    KeepEntries();
    Analyse();
}

void LoanAnalysisWindow::Build() {
    runner_ = new AnalysisRunner(this);
    loanCaption_ = new QLabel("Loan:", this);
    loanText_ = new QLabel(this);
    loanText_->setObjectName("loanText");
    loanText_->setWordWrap(true);
    loanText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inputs_ = new AnalysisInputsForm(this);
    pages_ = new QStackedWidget(this);
    pages_->insertWidget(kResultsPage, MakeResultsPage());
    pages_->insertWidget(kMessagePage, MakeMessagePage());
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setRange(0, 100);
    progress_->setFormat("Analysing: %p %");
    progress_->hide();
    export_ = new QPushButton("&Export...", this);
    export_->setObjectName("export");
    export_->setToolTip("Save the schedule or the yearly summary as CSV, or all of it as PDF");
    refresh_ = new QPushButton("&Refresh from main window", this);
    refresh_->setObjectName("refresh");
    refresh_->setToolTip("Take the loan of the main window as it is now");
    close_ = new QPushButton("&Close", this);
    close_->setObjectName("close");
}

void LoanAnalysisWindow::LayOut() {
    auto* loanRow = new QHBoxLayout;
    loanRow->addWidget(loanCaption_, 0, Qt::AlignTop);
    loanRow->addWidget(loanText_, 1);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(inputs_);
    splitter->addWidget(pages_);
    splitter->setStretchFactor(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_);
    buttons->addStretch();
    buttons->addWidget(export_);
    buttons->addWidget(refresh_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(loanRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    // The charts come after the window's controls, the one of the tab shown.
    setTabOrder(close_, balanceChart_);
    setTabOrder(balanceChart_, yearChart_);
}

void LoanAnalysisWindow::Connect() {
    connect(inputs_, &AnalysisInputsForm::changed, this, &LoanAnalysisWindow::Analyse);
    connect(inputs_, &AnalysisInputsForm::edited, this, &LoanAnalysisWindow::KeepEntries);
    connect(this, &SecondaryWindow::closed, &document_, &LoanDocument::DropAnalysis);
    connect(&document_, &LoanDocument::analysisLoaded, this,
            [this](const AnalysisEntries& entries) {
                inputs_->SetEntries(entries);
                Refresh();
            });
    connect(runner_, &AnalysisRunner::started, this, [this] { SetWorking(true); });
    connect(runner_, &AnalysisRunner::progressed, this,
            [this](double fraction) { progress_->setValue(static_cast<int>(fraction * 100)); });
    connect(runner_, &AnalysisRunner::finished, this, &LoanAnalysisWindow::ShowResult);
    connect(runner_, &AnalysisRunner::failed, this, &LoanAnalysisWindow::ShowMessage);
    connect(export_, &QPushButton::clicked, this, &LoanAnalysisWindow::Export);
    // Ctrl+S anywhere in the window exports as well.
    auto* exportKey = new QAction(this);
    exportKey->setShortcut(QKeySequence::Save);
    addAction(exportKey);
    connect(exportKey, &QAction::triggered, this, &LoanAnalysisWindow::Export);
    connect(refresh_, &QPushButton::clicked, this, &LoanAnalysisWindow::Refresh);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

QWidget* LoanAnalysisWindow::MakeResultsPage() {
    // The Tab key follows the order in which the controls are made: the inputs, the tabs, the
    // table of the tab shown, the buttons; then the chart of the tab shown.
    auto* page = new QWidget(this);
    summary_ = new AnalysisSummaryPanel(page);
    tabs_ = new QTabWidget(page);
    scheduleModel_ = new ScheduleTableModel(ScheduleColumns(), this);
    yearModel_ = new YearTableModel(YearColumns(), this);
    scheduleTable_ = new LongTable(*scheduleModel_, page);
    scheduleTable_->setObjectName("schedule");
    scheduleTable_->View().setAccessibleName("Schedule");
    ReadRowHeadings(scheduleTable_->View(), [] { return QStringLiteral("Period"); });
    yearTable_ = new LongTable(*yearModel_, page);
    yearTable_->setObjectName("years");
    yearTable_->View().setAccessibleName("Yearly summary");
    ReadRowHeadings(yearTable_->View(), [] { return QStringLiteral("Year"); });
    balanceChart_ = new LineChart("Balance", page);
    balanceChart_->setObjectName("balanceChart");
    yearChart_ = new LineChart("Interest and principal per year", page);
    yearChart_->setObjectName("yearChart");
    tabs_->addTab(scheduleTable_, "&Schedule");
    tabs_->addTab(yearTable_, "&Yearly summary");
    tabs_->addTab(balanceChart_, "&Balance");
    tabs_->addTab(yearChart_, "&Interest and principal");
    costs_ = new CostPanel(page);
    tabs_->addTab(costs_, "Cost of the loan");
    tabs_->setTabVisible(tabs_->indexOf(costs_), false);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(summary_);
    layout->addWidget(tabs_, 1);
    return page;
}

QWidget* LoanAnalysisWindow::MakeMessagePage() {
    auto* page = new QWidget(this);
    auto* icon = new QLabel(page);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    message_ = new QLabel(page);
    message_->setObjectName("message");
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(message_, 1, Qt::AlignTop);
    return page;
}

QString LoanAnalysisWindow::Message() const {
    return pages_->currentIndex() == kMessagePage ? message_->text() : QString();
}

void LoanAnalysisWindow::Refresh() {
    loan_ = LoanTermsOf(document_.State());
    loanText_->setText(LoanText(loan_));
    Analyse();
}

void LoanAnalysisWindow::Analyse() {
    try {
        runner_->Start(loan_, inputs_->Inputs(loan_.PeriodsPerYear), inputs_->Costs());
    } catch (const LoanError& error) {
        // An input that cannot be read: whatever still runs is for other inputs.
        runner_->Stop();
        ShowMessage(QString::fromStdString(error.what()));
    }
}

void LoanAnalysisWindow::KeepEntries() {
    try {
        document_.SetAnalysisEntries(inputs_->Entries());
    } catch (const LoanError& error) {
        document_.SetUnreadableAnalysis(error.what());
    }
}

void LoanAnalysisWindow::Export() {
    if (!export_->isEnabled()) {
        return;
    }
    static constexpr AnalysisFile kOfTab[] = {AnalysisFile::ScheduleCsv, AnalysisFile::YearsCsv,
                                              AnalysisFile::Pdf, AnalysisFile::Pdf,
                                              AnalysisFile::CostsCsv};
    // The result stays whole while the dialog is open, whatever the window analyses meanwhile.
    const std::shared_ptr<const AnalysisResult> result = result_;
    ExportAnalysisCommand(this, *result, kOfTab[tabs_->currentIndex()]);
}

void LoanAnalysisWindow::ShowResult(const std::shared_ptr<const AnalysisResult>& result) {
    result_ = result;
    SetWorking(false);
    const LoanAnalysis& analysis = result->analysis;
    summary_->SetSummary(analysis.summary);
    scheduleModel_->SetRows(ScheduleRows(analysis.schedule));
    yearModel_->SetRows(YearRows(analysis.years));
    balanceChart_->SetLines(result->balanceLines);
    balanceChart_->setAccessibleDescription(result->balanceText);
    yearChart_->SetLines(result->yearLines);
    yearChart_->setAccessibleDescription(result->yearText);
    if (result->costs) {
        costs_->SetResult(*result);
    }
    tabs_->setTabVisible(tabs_->indexOf(costs_), result->costs.has_value());
    pages_->setCurrentIndex(kResultsPage);
}

void LoanAnalysisWindow::ShowMessage(const QString& message) {
    result_.reset();
    SetWorking(false);
    // The figures of an earlier analysis would be taken for this one's; their memory goes too.
    scheduleModel_->SetRows({});
    yearModel_->SetRows({});
    message_->setText(message);
    pages_->setCurrentIndex(kMessagePage);
}

void LoanAnalysisWindow::SetWorking(bool working) {
    progress_->setValue(0);
    progress_->setVisible(working);
    // The figures shown are of the inputs before: greyed until the new ones are ready.
    pages_->widget(kResultsPage)->setEnabled(!working);
    export_->setEnabled(!working && result_ != nullptr);
}

LoanAnalysisWindow* ShowLoanAnalysis(QWidget* owner, LoanDocument& document) {
    return ShowWindowOf<LoanAnalysisWindow>(
        owner, [&] { return new LoanAnalysisWindow(document, owner); });
}

}  // namespace tavrino::ui

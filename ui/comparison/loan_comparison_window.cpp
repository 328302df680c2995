/*
 * Builds the Compare Loans window and keeps its table and chart in step with the document. The
 * constructor builds the widgets, lays them out, connects them and then calls Refresh, which takes
 * the document's loan (or the reason it cannot be taken) and calls Compare. Compare rebuilds
 * columns_ from that loan and the document's kept loans, adds costs, fills the table from
 * ComparisonTable's rows and redraws the chart. Compare also runs on every change to the kept
 * loans, while the main window's loan is taken again only by Refresh. keptOfColumn_ maps each
 * column back to a kept loan, so Remove Loan knows which one to take out.
 */
#include "loan_comparison_window.h"

#include <QAccessible>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "analysis_text.h"
#include "busy_cursor.h"
#include "comparison_chart_text.h"
#include "file_commands.h"
#include "headed_table_accessible.h"
#include "line_chart.h"
#include "loan_error.h"
#include "message_boxes.h"
#include "paper_chart.h"
#include "payment_calendar.h"
#include "print_commands.h"
#include "publisher.h"
#include "save_file_dialog.h"
#include "typeset_table.h"

namespace tavrino::ui {

namespace {

// Names the main window's column; when a kept loan equals that loan, the kept loan's name is
// appended after a comma.
const QString kCurrentLoanName = QStringLiteral("Main window");

// Where a loan without analysis inputs starts its payments: where a new Loan Analysis starts.
std::chrono::year_month_day PlainFirstDate() {
    return FirstOfNextMonth(FromQDate(QDate::currentDate()));
}

// The picture of the balances on paper: as wide as a page and half as high, sharp in print.
const QSize kChartPictureSize(2400, 1200);

// The comparison as printed, and as saved in a PDF: the table, then the balances.
print::DocumentWriter Report(const std::vector<ComparisonColumn>& columns) {
    // The writer captures columns by reference, so it must only be used while that vector is alive
    // and unchanged. It always writes the regional figures and the balance chart, whatever the
    // Chart box shows.
    return [&columns](QTextDocument& document) {
        print::TypesetTableReport(
            document, ComparisonTable(columns, ComparisonText::Regional), kPublisherSiteName,
            ChartPicture("Balance", BalanceLines(columns), kChartPictureSize));
    };
}

// The table of the comparison: read only, a column selected as a whole.
QTableWidget* MakeComparisonTable(QWidget& window) {
    auto* table = new QTableWidget(&window);
    table->setObjectName("comparison");
    table->setAccessibleName("Comparison");
    // Row headings are set up for assistive technology, so each figure is read together with its
    // row's label.
    ReadRowHeadings(*table);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-column selection means the current column picks one loan for Remove Loan.
    table->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table instead of moving from cell to cell.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows of one line of text, close together like a printed table.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font's height plus 6 pixels: a 16-pixel font gives 22-pixel rows.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // As tall as its rows, so that the chart below has the room left.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return table;
}

}  // namespace

LoanComparisonWindow::LoanComparisonWindow(LoanDocument& document, QWidget* owner)
    : SecondaryWindow(owner, {}, "LoanComparisonWindow", "Compare Loans"), document_(document) {
    // Build must come first because LayOut and Connect use the widgets it creates. Refresh comes
    // last, so the first Compare runs with everything connected.
    Build();
    LayOut();
    PlaceCentred(QSize(1000, 860));
    Connect();
    Refresh();
}

void LoanComparisonWindow::Build() {
    // Each widget is parented to the window, which deletes it along with itself.
    hint_ = new QLabel(this);
    hint_->setObjectName("hint");
    hint_->setWordWrap(true);
    table_ = MakeComparisonTable(*this);
    chart_ = new LineChart("Balance", this);
    chart_->setObjectName("balanceChart");
    add_ = new QPushButton("&Add Loan File...", this);
    add_->setObjectName("addLoanFile");
    remove_ = new QPushButton("Re&move Loan", this);
    remove_->setObjectName("removeLoan");
    remove_->setToolTip("Take the selected loan out of the comparison");
    refresh_ = new QPushButton("&Refresh from Main Window", this);
    refresh_->setObjectName("refresh");
    refresh_->setToolTip("Take the loan of the main window as it is now");
    chartKind_ = new QComboBox(this);
    chartKind_->setObjectName("chartKind");
    // The order of the items matters: ShowChart reads index 1 as the cost chart.
    chartKind_->addItems({"Balance", "Cost if repaid"});
    chartKind_->setAccessibleName("Chart");
    chartKind_->setToolTip(
        "What the chart shows of each loan: its balance, or what it costs if "
        "repaid then (costs paid up front, payments so far and the balance "
        "owed), where loans have costs");
    chartLabel_ = new QLabel("C&hart:", this);
    // The buddy lets the label's mnemonic move focus to the Chart box.
    chartLabel_->setBuddy(chartKind_);
    print_ = new QPushButton("&Print", this);
    print_->setObjectName("print");
    savePdf_ = new QPushButton("Save as P&DF...", this);
    savePdf_->setObjectName("savePdf");
    saveCsv_ = new QPushButton("Save as CS&V...", this);
    saveCsv_->setObjectName("saveCsv");
    close_ = new QPushButton("&Close", this);
    close_->setObjectName("close");
}

void LoanComparisonWindow::LayOut() {
    auto* splitter = new QSplitter(Qt::Vertical, this);
    // Neither the table nor the chart can be collapsed away; stretch factor 1 gives the chart any
    // extra height.
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(table_);
    splitter->addWidget(chart_);
    splitter->setStretchFactor(1, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add_, remove_, refresh_}) {
        buttons->addWidget(button);
    }
    buttons->addSpacing(12);
    buttons->addWidget(chartLabel_);
    buttons->addWidget(chartKind_);
    buttons->addStretch();
    for (QPushButton* button : {print_, savePdf_, saveCsv_, close_}) {
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint_);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    // The chart comes after the window's controls.
    setTabOrder(close_, chart_);
}

void LoanComparisonWindow::Connect() {
    // A change to the kept loans calls Compare rather than Refresh, so the main window's loan is
    // not taken again at that point.
    connect(&document_.Compared(), &ComparedLoans::changed, this, &LoanComparisonWindow::Compare);
    // A new current cell can change the selected column, and with it whether Remove Loan applies.
    connect(table_, &QTableWidget::currentCellChanged, this, &LoanComparisonWindow::EnableButtons);
    connect(add_, &QPushButton::clicked, this, &LoanComparisonWindow::AddLoanFile);
    connect(remove_, &QPushButton::clicked, this, &LoanComparisonWindow::RemoveLoan);
    connect(refresh_, &QPushButton::clicked, this, &LoanComparisonWindow::Refresh);
    connect(chartKind_, &QComboBox::currentIndexChanged, this, &LoanComparisonWindow::ShowChart);
    connect(print_, &QPushButton::clicked, this, &LoanComparisonWindow::Print);
    connect(savePdf_, &QPushButton::clicked, this, &LoanComparisonWindow::SavePdf);
    connect(saveCsv_, &QPushButton::clicked, this, &LoanComparisonWindow::SaveCsv);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

void LoanComparisonWindow::Print() {
    PrintDocumentCommand(this, Report(columns_), "Printing the comparison");
}

void LoanComparisonWindow::SavePdf() {
    SaveDocumentPdfCommand(this, "Save Comparison as PDF", "comparison", "Saving the comparison",
                           "Loan Comparison", Report(columns_));
}

void LoanComparisonWindow::SaveCsv() {
    // CSV is written in the plain style, so numbers have no grouping and dates read YYYY-MM-DD.
    // The row count passed along includes the heading row.
    const print::TitledTable table = ComparisonTable(columns_, ComparisonText::Plain);
    SaveCsvCommand(this, "Save Comparison as CSV", "comparison", "Saving the comparison",
                   static_cast<std::int64_t>(table.rows.size()),
                   [&table](QIODevice& out) { print::WriteTableCsv(out, table); });
}

void LoanComparisonWindow::Refresh() {
    // The problem is cleared first so that a successful take replaces an earlier failure. If
    // File() throws, currentLoan_ keeps its old value, but Compare ignores it because
    // currentProblem_ is then set.
    currentProblem_.clear();
    try {
        currentLoan_ = {kCurrentLoanName, document_.File()};
    } catch (const LoanError& error) {
        currentProblem_ = QString::fromStdString(error.what());
    }
    Compare();
}

void LoanComparisonWindow::Compare() {
    const BusyCursor busy;
    // One first date serves every column, so all loans without inputs start their payments
    // together in one comparison.
    const std::chrono::year_month_day firstDate = PlainFirstDate();
    const QList<ComparedLoan>& kept = document_.Compared().Loans();
    // A loan kept that is the main window's as it is shares its column: one loan in two columns
    // would read as two loans that happen to agree.
    qsizetype same = -1;
    columns_.clear();
    if (currentProblem_.isEmpty()) {
        // Only the first kept loan equal to the current one is merged, since the loop stops once
        // same is set; this gives names such as "Main window, Pinned 1".
        ComparedLoan current = currentLoan_;
        for (qsizetype k = 0; k < kept.size() && same < 0; ++k) {
            if (kept[k].loan == current.loan) {
                same = k;
                current.name += QStringLiteral(", ") + kept[k].name;
            }
        }
        columns_.push_back(CompareLoan(current, firstDate));
    } else {
        // Without the main window's loan, its column has no terms, only the reason. No kept loan
        // is merged, because same stays -1.
        columns_.push_back({.name = kCurrentLoanName,
                            .loan = std::nullopt,
                            .figures = std::nullopt,
                            .problem = currentProblem_});
    }
    // keptOfColumn_ stays aligned with columns_: entry 0 is the merged kept loan or -1, followed
    // by the index of each remaining kept loan in order.
    keptOfColumn_ = {same};
    for (qsizetype k = 0; k < kept.size(); ++k) {
        if (k != same) {
            columns_.push_back(CompareLoan(kept[k], firstDate));
            keptOfColumn_.push_back(k);
        }
    }
    // AddCosts runs on the complete list before the table is made, so the cost rows and the cost
    // chart can use its results.
    AddCosts(columns_);

    const print::TitledTable table = ComparisonTable(columns_, ComparisonText::Regional);
    // clear() drops the previous items and headers. The row count leaves out row 0, which becomes
    // the column headers.
    table_->clear();
    table_->setRowCount(static_cast<int>(table.rows.size()) - 1);
    table_->setColumnCount(static_cast<int>(columns_.size()));
    QStringList names;
    for (const std::string& name : table.rows[0]) {
        names << QString::fromStdString(name);
    }
    // Dropping the empty corner cell lines the labels up with the loans' columns.
    names.removeFirst();
    table_->setHorizontalHeaderLabels(names);
    // The first text of each row becomes its vertical header, and the remaining texts fill the
    // cells shifted one column to the left.
    for (int row = 1; row < static_cast<int>(table.rows.size()); ++row) {
        const std::vector<std::string>& texts = table.rows[row];
        table_->setVerticalHeaderItem(row - 1,
                                      new QTableWidgetItem(QString::fromStdString(texts[0])));
        for (int col = 1; col < static_cast<int>(texts.size()); ++col) {
            auto* item = new QTableWidgetItem(QString::fromStdString(texts[col]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // A text too long for its cell is shown whole when the mouse rests on it.
            item->setToolTip(item->text());
            table_->setItem(row - 1, col - 1, item);
        }
    }
    ShowChart();
    // Loans() is read again here, so the hint matches the kept loans as they are now.
    hint_->setText(document_.Compared().Loans().isEmpty()
                       ? "Add a loan file, or pin a loan in the main window (Pin for Comparison), "
                         "to compare it with the main window's."
                       : "The loan of the main window beside loans pinned there or added from "
                         "loan files; each figure against the first column's.");
    // Buttons are updated last, because the columns and the current cell may have changed, and
    // after an add Full may have too.
    EnableButtons();
}

void LoanComparisonWindow::ShowChart() {
    // Index 1 is "Cost if repaid", in the order Build added the items.
    const bool costs = chartKind_->currentIndex() == 1;
    chart_->chart()->setTitle(costs ? "Cost if repaid" : "Balance");
    // The chart's name is its title.
    QAccessibleEvent named(chart_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // The lines and the description are built from the same columns_, so the words match what is
    // drawn; loans without the figures are left out of both.
    chart_->SetLines(costs ? RepaymentCostLines(columns_) : BalanceLines(columns_));
    chart_->setAccessibleDescription(costs ? RepaymentCostChartText(columns_)
                                           : ComparisonChartText(columns_));
}

void LoanComparisonWindow::AddLoanFile() {
    const QString path = AskFileToOpen(this, "Add Loan File", kLoanFiles);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    try {
        // completeBaseName drops only the last suffix, so "offer.v2.loan" is named "offer.v2". Add
        // changes the kept loans, which triggers Compare through the changed signal; only a
        // LoanFileError is reported here.
        document_.Compared().Add({QFileInfo(path).completeBaseName(), files::ReadLoanFile(path)});
    } catch (const files::LoanFileError& error) {
        ShowErrorBox(this, QString::fromStdString(error.what()));
    }
}

qsizetype LoanComparisonWindow::KeptLoanOfCurrentColumn() const {
    const int col = table_->currentColumn();
    // currentColumn() is -1 when there is no current cell; the bounds test also maps any column
    // outside keptOfColumn_ to -1.
    return col >= 0 && col < keptOfColumn_.size() ? keptOfColumn_[col] : -1;
}

void LoanComparisonWindow::RemoveLoan() {
    // The main window's loan is always compared: removing its column removes the pin it shares.
    if (const qsizetype kept = KeptLoanOfCurrentColumn(); kept >= 0) {
        // Remove triggers Compare through changed, which rebuilds columns_ and keptOfColumn_.
        document_.Compared().Remove(static_cast<int>(kept));
    }
}

void LoanComparisonWindow::EnableButtons() {
    // Add is disabled once the kept list is full, and Remove is enabled only when the selected
    // column maps to a kept loan.
    add_->setEnabled(!document_.Compared().Full());
    remove_->setEnabled(KeptLoanOfCurrentColumn() >= 0);
}

LoanComparisonWindow* ShowLoanComparison(QWidget* owner, LoanDocument& document) {
    if (LoanComparisonWindow* open = OpenWindowOf<LoanComparisonWindow>(owner)) {
        // The window open takes the document's loan again.
        open->Refresh();
    }
    // The lambda builds a new window on this document and owner when ShowWindowOf calls it.
    return ShowWindowOf<LoanComparisonWindow>(
        owner, [&] { return new LoanComparisonWindow(document, owner); });
}

}  // namespace tavrino::ui

#include "frm_loan_calc.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <ranges>

#include "announcer.h"
#include "app_icon.h"
#include "busy_cursor.h"
#include "command_button.h"
#include "field_validation.h"
#include "grid_procedures.h"
#include "input_field.h"
#include "link_label.h"
#include "loan_error.h"
#include "loan_keywords.h"
#include "loan_quantity.h"
#include "main_window_controls.h"
#include "main_window_menu.h"
#include "message_boxes.h"
#include "option_group.h"
#include "payment_terms.h"
#include "print_commands.h"
#include "publisher.h"
#include "regional_format.h"
#include "schedule_grid.h"
#include "schedule_procedures.h"
#include "twips.h"
#include "ui_fonts.h"

namespace tavrino::ui {

namespace {

// The index of the frequency option of `periodsPerYear`: the options stand in the order of the
// frequency keywords.
int FrequencyOption(std::int16_t periodsPerYear) {
    const auto found =
        std::ranges::find(kFrequencyKeywords, periodsPerYear, &Keyword<std::int16_t>::value);
    return static_cast<int>(found - kFrequencyKeywords.begin());
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The field and the Calculate button of each quantity, and the decimals its solved value is shown
// with, in the order of the quantities: the order in which the fields are made regular.
struct QuantityDesign {
    Quantity quantity;
    const char* field;
    const char* button;
    int decimals;
};
constexpr std::array<QuantityDesign, 5> kQuantityDesigns = {{
    {Quantity::PV, "txtPV", "cmdCalcPV", 2},
    {Quantity::Payment, "txtpmt", "cmdCalcpmt", 2},
    {Quantity::Rate, "txti", "cmdCalci", 3},
    {Quantity::Periods, "txtn", "cmdCalcn", 0},
    {Quantity::FV, "txtFV", "cmdCalcFV", 2},
}};
static_assert(std::ranges::equal(kQuantityDesigns |
                                     std::views::transform(&QuantityDesign::quantity),
                                 kQuantities));

// What a screen reader says of a result: the field as it names it (by its label), and the text.
QString ResultAnnouncement(InputField& field) {
    return QAccessible::queryAccessibleInterface(&field)->text(QAccessible::Name) + u' ' +
           field.text();
}

}  // namespace

frmLoanCalc::frmLoanCalc(LoanDocument& document, BrowserPrograms browsers)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      document_(document),
      state_(document.State()),
      browsers_(std::move(browsers)),
      schedule_(state_, [this] {
          raise();
          activateWindow();
      }) {
    setObjectName(QStringLiteral("frmLoanCalc"));
    setWindowTitle(QStringLiteral("Tavrino"));
    setWindowIcon(AppIcon());
    setFixedSize(TwipsSize(9030, 6360));
    setFont(SansSerifFont(8.25));
    QPalette windowColour = palette();
    windowColour.setColor(QPalette::Window, palette().color(QPalette::Button));
    setPalette(windowColour);

    const MainWindowControls controls = BuildMainWindowControls(*this);
    TakeControls(controls);
    ConnectHandlers(controls);
    AddMainWindowMenu(*this, document_);
    connect(&schedule_, &ScheduleWindowHost::windowCreated, this,
            [this](frmAmort* window) { AddLoanAnalysisAction(window->Grid(), *this, document_); });
    Load();
    CentreOnScreen();
}

frmLoanCalc::~frmLoanCalc() {
    // The controls go after this destructor, moving the focus as they go: no move of theirs may
    // reach a window that is no longer whole.
    validation_.reset();
}

void frmLoanCalc::TakeControls(const MainWindowControls& controls) {
    tabOrder_ = controls.tabOrder;
    lblPeriodName_ = controls.Get<QLabel>("lblPeriodName");
    timingGroup_ = new OptionGroup({controls.Get<QRadioButton>("optMonthEnd(0)"),
                                    controls.Get<QRadioButton>("optMonthEnd(1)")},
                                   this);
    frequencyGroup_ = new OptionGroup(
        {controls.Get<QRadioButton>("optPeriods(0)"), controls.Get<QRadioButton>("optPeriods(1)"),
         controls.Get<QRadioButton>("optPeriods(2)")},
        this);
    std::vector<FieldValidation::Field> validated;
    for (std::size_t k = 0; k < kQuantityDesigns.size(); ++k) {
        const QuantityDesign& design = kQuantityDesigns[k];
        auto* field = controls.Get<InputField>(design.field);
        solveCommands_[k] = {controls.Get<CommandButton>(design.button), field, design.decimals,
                             design.quantity};
        validated.push_back({field, design.quantity});
    }
    validation_ = std::make_unique<FieldValidation>(*this, state_, std::move(validated),
                                                    &Field(Quantity::PV));
    announcer_ = new Announcer(*this);
}

void frmLoanCalc::ConnectHandlers(const MainWindowControls& controls) {
    connect(&document_, &LoanDocument::solvedChanged, this, &frmLoanCalc::ShowSolved);
    connect(timingGroup_, &OptionGroup::optionClicked, this, &frmLoanCalc::OnTimingClick);
    connect(frequencyGroup_, &OptionGroup::optionClicked, this, &frmLoanCalc::OnFrequencyClick);

    for (const SolveCommand& command : solveCommands_) {
        connect(command.button, &QPushButton::clicked, this, [this, &command] {
            if (validation_->MoveAccepted(command.button)) {
                RunSolveCommand(command);
            }
        });
    }
    OnClick(controls.Get<CommandButton>("cmdReset"), &frmLoanCalc::OnReset);
    OnClick(controls.Get<CommandButton>("cmdPrint"), &frmLoanCalc::OnPrint);
    OnClick(controls.Get<CommandButton>("cmdAmort"), &frmLoanCalc::OnAmortizationTable);
    connect(controls.Get<LinkLabel>("lblQuillory"), &LinkLabel::clicked, this,
            [this] { OpenInBrowser(browsers_, QString::fromUtf8(print::kPublisherWebHost)); });
}

void frmLoanCalc::OnClick(CommandButton* button, void (frmLoanCalc::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, button, handler] {
        if (validation_->MoveAccepted(button)) {
            (this->*handler)();
        }
    });
}

void frmLoanCalc::Load() {
    document_.Reset();
    ResetFields();
    InitGrid(schedule_.Window().Grid());
    // The window opens on the present balance, its text selected to be typed over.
    Field(Quantity::PV).setFocus();
    Field(Quantity::PV).selectAll();
}

void frmLoanCalc::CentreOnScreen() {
    QRect placed(QPoint(), size());
    placed.moveCenter(screen()->availableGeometry().center());
    move(placed.topLeft());
}

void frmLoanCalc::ShowSolved(std::optional<Quantity> solved) {
    for (const SolveCommand& command : solveCommands_) {
        command.field->SetBold(command.quantity == solved);
    }
}

void frmLoanCalc::ResetFields() {
    // In the order of the design: the options between the payment and the rate.
    const auto zero = [this](Quantity quantity) {
        InputField& field = Field(quantity);
        field.setText(field.ZeroText());
    };
    zero(Quantity::PV);
    zero(Quantity::Payment);
    timingGroup_->Select(1);
    frequencyGroup_->Select(2);
    zero(Quantity::Rate);
    zero(Quantity::Periods);
    zero(Quantity::FV);
}

bool frmLoanCalc::focusNextPrevChild(bool next) {
    // An option group is one stop, on its selected option.
    std::vector<std::pair<int, QWidget*>> stops;
    std::copy_if(tabOrder_.begin(), tabOrder_.end(), std::back_inserter(stops),
                 [](const auto& entry) {
                     const auto* option = qobject_cast<QRadioButton*>(entry.second);
                     return option == nullptr || option->isChecked();
                 });
    if (stops.empty()) {
        return false;
    }
    const auto current =
        std::find_if(tabOrder_.begin(), tabOrder_.end(),
                     [this](const auto& entry) { return entry.second == focusWidget(); });
    QWidget* target = nullptr;
    if (next) {
        const int position = current != tabOrder_.end() ? current->first : -1;
        const auto after = std::find_if(stops.begin(), stops.end(), [position](const auto& stop) {
            return stop.first > position;
        });
        target = after != stops.end() ? after->second : stops.front().second;
    } else {
        const int position =
            current != tabOrder_.end() ? current->first : std::numeric_limits<int>::max();
        const auto before =
            std::find_if(stops.rbegin(), stops.rend(),
                         [position](const auto& stop) { return stop.first < position; });
        target = before != stops.rend() ? before->second : stops.back().second;
    }
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void frmLoanCalc::closeEvent(QCloseEvent* event) {
    // The program ends at once: nothing is asked, and the field with the focus is not validated.
    schedule_.Hide();
    event->accept();
    QCoreApplication::quit();
}

void frmLoanCalc::OnTimingClick(int index) {
    validation_->Settle();
    SetUpFront(state_, index == 0);
}

void frmLoanCalc::OnFrequencyClick(int index) {
    validation_->Settle();
    const std::int16_t oldCount = state_.PeriodsPerYear;
    const std::int16_t newCount = kFrequencyKeywords.at(static_cast<std::size_t>(index)).value;
    std::int32_t periods = 0;
    try {
        periods = RescalePeriods(state_.n, newCount, oldCount);
    } catch (const LoanError&) {
        // The rescaled count does not fit 32 bits: the frequency is refused whole.
        frequencyGroup_->Restore(FrequencyOption(oldCount));
        ShowWarningBox(this, kNotNumericText);
        return;
    }
    SetPeriodsPerYear(state_, newCount);
    ShowPeriodName();
    state_.n = periods;
    Field(Quantity::Periods).setText(Text(RoundedText(state_.n, 0, print::RegionalNumberFormat())));
}

InputField& frmLoanCalc::Field(Quantity quantity) const {
    return *solveCommands_[static_cast<std::size_t>(quantity)].field;
}

void frmLoanCalc::ShowPeriodName() {
    lblPeriodName_->setText(Text(state_.PeriodName.Str()));
}

void frmLoanCalc::RunSolveCommand(const SolveCommand& command) {
    try {
        const BusyCursor busy;
        const double value = document_.Solve(command.quantity);
        command.field->setText(
            Text(RoundedText(value, command.decimals, print::RegionalNumberFormat())));
        ScheduleGrid& grid = schedule_.Window().Grid();
        InitGrid(grid);
        EraseSchedule(state_);
        BuildSchedule(state_);
        FillGrid(grid, state_);
        announcer_->Announce(ResultAnnouncement(*command.field));
    } catch (const std::exception&) {
        // Every failure of the sequence ends here, the busy cursor already gone.
        ShowErrorBox(this, kNotCalculated);
    }
}

void frmLoanCalc::Notify(const QString& text) {
    constexpr int kShownMs = 8000;
    QToolTip::showText(mapToGlobal(rect().center()), text, this, {}, kShownMs);
    announcer_->Announce(text);
}

void frmLoanCalc::EnterLoan(const files::LoanFile& loan) {
    OnReset();
    timingGroup_->Select(loan.upFront ? 0 : 1);
    frequencyGroup_->Select(FrequencyOption(loan.periodsPerYear));
    const LoanState entered = files::LoanStateOf(loan);
    for (const SolveCommand& command : solveCommands_) {
        const double value = QuantityOf(entered, command.quantity);
        SetQuantityOf(state_, command.quantity, value);
        command.field->setText(value == 0 ? command.field->ZeroText()
                                          : print::TypedNumberText(value));
    }
    for (const SolveCommand& command : solveCommands_) {
        if (command.quantity == loan.solved) {
            RunSolveCommand(command);
        }
    }
}

void frmLoanCalc::OnReset() {
    InitGrid(schedule_.Window().Grid());
    document_.Reset();
    ResetFields();
}

void frmLoanCalc::OnPrint() {
    PrintResultsCommand(this, state_);
}

void frmLoanCalc::OnAmortizationTable() {
    schedule_.Show();
}

}  // namespace tavrino::ui

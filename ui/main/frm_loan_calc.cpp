#include "frm_loan_calc.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>

#include "announcer.h"
#include "app_icon.h"
#include "busy_cursor.h"
#include "command_button.h"
#include "field_validation.h"
#include "grid_procedures.h"
#include "input_field.h"
#include "link_label.h"
#include "loan_error.h"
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
#include "solve.h"
#include "twips.h"
#include "ui_fonts.h"

namespace tavrino::ui {

namespace {

constexpr char kNotCalculated[] = "The result could not be calculated";

// Payments per year of the frequency options, by index.
constexpr std::array<std::int16_t, 3> kPeriodsPerYear = {52, 26, 12};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// What the validation of each field stores; the count fails beyond the 32-bit range.
void StorePV(LoanState& state, const std::string& text, const NumberFormat& format) {
    state.PV = TextToDouble(text, format);
}
void Storepmt(LoanState& state, const std::string& text, const NumberFormat& format) {
    state.pmt = TextToDouble(text, format);
}
void Storei(LoanState& state, const std::string& text, const NumberFormat& format) {
    state.i = TextToDouble(text, format);
}
void Storen(LoanState& state, const std::string& text, const NumberFormat& format) {
    state.n = TextToLong(text, format);
}
void StoreFV(LoanState& state, const std::string& text, const NumberFormat& format) {
    state.FV = TextToDouble(text, format);
}

double SolvedCount(LoanState& state) {
    return Calcn(state);
}

// What a screen reader says of a result: the field as it names it (by its label), and the text.
QString ResultAnnouncement(InputField& field) {
    return QAccessible::queryAccessibleInterface(&field)->text(QAccessible::Name) + u' ' +
           field.text();
}

}  // namespace

frmLoanCalc::frmLoanCalc(LoanState& state, BrowserPrograms browsers)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      state_(state),
      browsers_(std::move(browsers)),
      schedule_(state, [this] {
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
    AddMainWindowMenu(*this, state_);
    connect(&schedule_, &ScheduleWindowHost::windowCreated, this,
            [this](frmAmort* window) { AddLoanAnalysisAction(window->Grid(), *this, state_); });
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
    txtPV_ = controls.Get<InputField>("txtPV");
    txtpmt_ = controls.Get<InputField>("txtpmt");
    txti_ = controls.Get<InputField>("txti");
    txtn_ = controls.Get<InputField>("txtn");
    txtFV_ = controls.Get<InputField>("txtFV");
    lblPeriodName_ = controls.Get<QLabel>("lblPeriodName");
    timingGroup_ = new OptionGroup({controls.Get<QRadioButton>("optMonthEnd(0)"),
                                    controls.Get<QRadioButton>("optMonthEnd(1)")},
                                   this);
    frequencyGroup_ = new OptionGroup(
        {controls.Get<QRadioButton>("optPeriods(0)"), controls.Get<QRadioButton>("optPeriods(1)"),
         controls.Get<QRadioButton>("optPeriods(2)")},
        this);
    solveCommands_ = {{
        {controls.Get<CommandButton>("cmdCalcPV"), CalcPV, txtPV_, 2, Quantity::PV},
        {controls.Get<CommandButton>("cmdCalcpmt"), Calcpmt, txtpmt_, 2, Quantity::Payment},
        {controls.Get<CommandButton>("cmdCalcn"), SolvedCount, txtn_, 0, Quantity::Periods},
        {controls.Get<CommandButton>("cmdCalci"), Calci, txti_, 3, Quantity::Rate},
        {controls.Get<CommandButton>("cmdCalcFV"), CalcFV, txtFV_, 2, Quantity::FV},
    }};
    validation_ = std::make_unique<FieldValidation>(*this, state_,
                                                    std::vector<FieldValidation::Field>{
                                                        {txtPV_, StorePV},
                                                        {txtpmt_, Storepmt},
                                                        {txti_, Storei},
                                                        {txtn_, Storen},
                                                        {txtFV_, StoreFV},
                                                    },
                                                    txtPV_);
    announcer_ = new Announcer(*this);
}

void frmLoanCalc::ConnectHandlers(const MainWindowControls& controls) {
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
            [this] { OpenInBrowser(browsers_, QString::fromUtf8(kPublisherWebHost)); });
}

void frmLoanCalc::OnClick(CommandButton* button, void (frmLoanCalc::*handler)()) {
    connect(button, &QPushButton::clicked, this, [this, button, handler] {
        if (validation_->MoveAccepted(button)) {
            (this->*handler)();
        }
    });
}

void frmLoanCalc::Load() {
    ResetLoanState(state_);
    ResetFields();
    InitGrid(schedule_.Window().Grid());
    // The window opens on the present balance, its text selected to be typed over.
    txtPV_->setFocus();
    txtPV_->selectAll();
}

void frmLoanCalc::CentreOnScreen() {
    QRect placed(QPoint(), size());
    placed.moveCenter(screen()->availableGeometry().center());
    move(placed.topLeft());
}

void frmLoanCalc::ClearBold() {
    for (InputField* field : {txtPV_, txtpmt_, txti_, txtn_, txtFV_}) {
        field->SetBold(false);
    }
}

void frmLoanCalc::ResetFields() {
    txtPV_->setText(txtPV_->ZeroText());
    txtpmt_->setText(txtpmt_->ZeroText());
    timingGroup_->Select(1);
    frequencyGroup_->Select(2);
    txti_->setText(txti_->ZeroText());
    txtn_->setText(txtn_->ZeroText());
    txtFV_->setText(txtFV_->ZeroText());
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
    const std::int16_t newCount = kPeriodsPerYear.at(index);
    std::int32_t periods = 0;
    try {
        periods = RescalePeriods(state_.n, newCount, oldCount);
    } catch (const LoanError&) {
        // The rescaled count does not fit 32 bits: the frequency is refused whole.
        const auto old = std::find(kPeriodsPerYear.begin(), kPeriodsPerYear.end(), oldCount);
        frequencyGroup_->Restore(static_cast<int>(old - kPeriodsPerYear.begin()));
        ShowWarningBox(this, kNotNumericText);
        return;
    }
    SetPeriodsPerYear(state_, newCount);
    ShowPeriodName();
    state_.n = periods;
    txtn_->setText(Text(RoundedText(state_.n, 0, RegionalNumberFormat())));
}

void frmLoanCalc::ShowPeriodName() {
    lblPeriodName_->setText(Text(state_.PeriodName.Str()));
}

void frmLoanCalc::RunSolveCommand(const SolveCommand& command) {
    try {
        const BusyCursor busy;
        ClearBold();
        const double value = command.solve(state_);
        command.field->SetBold(true);
        command.field->setText(Text(RoundedText(value, command.decimals, RegionalNumberFormat())));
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

std::optional<Quantity> frmLoanCalc::Solved() const {
    for (const SolveCommand& command : solveCommands_) {
        if (command.field->font().bold()) {
            return command.quantity;
        }
    }
    return std::nullopt;
}

void frmLoanCalc::EnterLoan(const files::LoanFile& loan) {
    OnReset();
    timingGroup_->Select(loan.upFront ? 0 : 1);
    const auto frequency =
        std::find(kPeriodsPerYear.begin(), kPeriodsPerYear.end(), loan.periodsPerYear);
    frequencyGroup_->Select(static_cast<int>(frequency - kPeriodsPerYear.begin()));
    const auto enter = [](InputField* field, double value) {
        field->setText(value == 0 ? field->ZeroText() : TypedNumberText(value));
    };
    enter(txtPV_, state_.PV = loan.PV);
    enter(txtpmt_, state_.pmt = loan.pmt);
    enter(txti_, state_.i = loan.i);
    enter(txtn_, state_.n = loan.n);
    enter(txtFV_, state_.FV = loan.FV);
    for (const SolveCommand& command : solveCommands_) {
        if (command.quantity == loan.solved) {
            RunSolveCommand(command);
        }
    }
}

void frmLoanCalc::OnReset() {
    InitGrid(schedule_.Window().Grid());
    EraseSchedule(state_);
    ResetLoanState(state_);
    ClearBold();
    ResetFields();
}

void frmLoanCalc::OnPrint() {
    PrintResultsCommand(this, state_);
}

void frmLoanCalc::OnAmortizationTable() {
    schedule_.Show();
}

}  // namespace tavrino::ui

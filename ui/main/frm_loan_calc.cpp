#include "frm_loan_calc.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <utility>

#include "app_icon.h"
#include "busy_cursor.h"
#include "command_button.h"
#include "input_field.h"
#include "link_label.h"
#include "loan_error.h"
#include "message_boxes.h"
#include "option_group.h"
#include "payment_terms.h"
#include "print_commands.h"
#include "publisher.h"
#include "regional_format.h"
#include "schedule_procedures.h"
#include "solve.h"
#include "twips.h"
#include "ui_fonts.h"

namespace tavrino::ui {

namespace {

constexpr char kNotNumeric[] = "The value entered must be numeric";
constexpr char kNotCalculated[] = "The result could not be calculated";

// Payments per year of the frequency options, by index.
constexpr std::array<std::int16_t, 3> kPeriodsPerYear = {52, 26, 12};

// The window's default font, and the medium size most fields and labels use.
QFont SmallFont() {
    return SansSerifFont(8.25);
}
QFont MediumFont() {
    return SansSerifFont(9.75);
}

QFont LinkFont() {
    // Arial Black is a heavy face; a substitute comes closest in its heaviest weight.
    QFont font("Arial Black");
    font.setPointSizeF(14.25);
    font.setWeight(QFont::Black);
    font.setItalic(true);
    return font;
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The zero text of the money fields, with the decimal separator of the regional settings.
QString MoneyZeroText() {
    return "0" + Text(RegionalNumberFormat().decimalSeparator) + "00";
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

template <typename Control>
Control* Place(Control* control, const char* name, const QRect& rect, const QFont& font) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(rect);
    control->setFont(font);
    return control;
}

void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QWidget* MakePanel(QWidget* parent, const char* name, const QRect& rect) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(rect);
    panel->setAutoFillBackground(true);
    SetColour(panel, QPalette::Window, QColor(224, 224, 224));
    return panel;
}

// An opaque label in the window's colour with the button-text colour.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& rect,
                  const QFont& font) {
    auto* label = Place(new QLabel(caption, parent), name, rect, font);
    label->setAutoFillBackground(true);
    SetColour(label, QPalette::WindowText, label->palette().color(QPalette::ButtonText));
    return label;
}

InputField* MakeField(QWidget* parent, const char* name, const QString& zeroText, const QRect& rect,
                      const QFont& font, const QString& tooltip) {
    auto* field = Place(new InputField(zeroText, parent), name, rect, font);
    field->setText(zeroText);
    field->setToolTip(tooltip);
    return field;
}

CommandButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                          const QRect& rect, const QFont& font, const QString& tooltip) {
    auto* button = Place(new CommandButton(caption, parent), name, rect, font);
    button->setToolTip(tooltip);
    return button;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, const QRect& rect) {
    return Place(new QGroupBox(caption, parent), name, rect, MediumFont());
}

// Options are placed within their frame.
QRadioButton* MakeOption(QGroupBox* frame, const char* name, const QString& caption,
                         const QRect& rect) {
    return Place(new QRadioButton(caption, frame), name, rect, SmallFont());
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
    setFont(SmallFont());
    SetColour(this, QPalette::Window, palette().color(QPalette::Button));
    BuildControls();
    ConnectHandlers();
    Load();
    CentreOnScreen();
}

frmLoanCalc::~frmLoanCalc() {
    // The controls go after this destructor, moving the focus as they go: no move of theirs may
    // reach a window that is no longer whole.
    disconnect(focusTracking_);
}

void frmLoanCalc::BuildControls() {
    // The grey panels come first so that every other control lies above them.
    MakePanel(this, "Shape1", TwipsRect(5760, 600, 3135, 5415));
    MakePanel(this, "Shape2", TwipsRect(120, 5160, 8775, 1095));

    const auto add = [this](int tabPosition, QWidget* control) {
        tabOrder_.emplace_back(tabPosition, control);
    };

    MakeLabel(this, "lblTitle", "Tavrino", TwipsRect(120, 120, 4215, 375),
              SansSerifFont(13.5, true));
    MakeLabel(this, "lblInstructions", "Enter any 4 of the 5 variables",
              TwipsRect(120, 480, 3255, 255), SansSerifFont(8.25, true));

    // Each field has its label as buddy: screen readers speak the field by that label.
    QLabel* lblPV =
        MakeLabel(this, "lblPV", "Present Balance", TwipsRect(120, 840, 2775, 255), MediumFont());
    txtPV_ = MakeField(this, "txtPV", MoneyZeroText(), TwipsRect(3000, 840, 2535, 285),
                       MediumFont(), "Enter the current balance of the loan here.");
    lblPV->setBuddy(txtPV_);
    add(3, txtPV_);
    auto* cmdCalcPV = MakeButton(this, "cmdCalcPV", "Calculate &Present Loan Balance",
                                 TwipsRect(6000, 840, 2655, 375), SmallFont(),
                                 "Calculates the current balance of the loan");
    add(13, cmdCalcPV);

    QLabel* lblpmt = MakeLabel(this, "lblpmt", "Regular Payments", TwipsRect(120, 1320, 2775, 255),
                               MediumFont());
    txtpmt_ = MakeField(this, "txtpmt", MoneyZeroText(), TwipsRect(3000, 1320, 2535, 285),
                        MediumFont(), "Enter the monthly payments needed here.");
    lblpmt->setBuddy(txtpmt_);
    add(5, txtpmt_);
    auto* cmdCalcpmt = MakeButton(this, "cmdCalcpmt", "Calculate &Monthly Payments",
                                  TwipsRect(6000, 1320, 2655, 375), SmallFont(),
                                  "Calculate the monthly payments needed for the loan");
    add(14, cmdCalcpmt);

    QGroupBox* fraMonthEnd =
        MakeFrame(this, "fraMonthEnd", "Time of payment", TwipsRect(120, 1800, 3615, 735));
    const std::array<QRadioButton*, 2> optMonthEnd = {
        MakeOption(fraMonthEnd, "optMonthEnd(0)", "Up-Front", TwipsRect(120, 360, 1455, 255)),
        MakeOption(fraMonthEnd, "optMonthEnd(1)", "In-Arrears", TwipsRect(2040, 360, 1335, 255)),
    };
    add(6, optMonthEnd[0]);
    add(7, optMonthEnd[1]);

    QGroupBox* fraPeriods =
        MakeFrame(this, "fraPeriods", "Payment Frequency", TwipsRect(120, 2640, 5535, 735));
    const std::array<QRadioButton*, 3> optPeriods = {
        MakeOption(fraPeriods, "optPeriods(0)", "Weekly", TwipsRect(120, 240, 1335, 375)),
        MakeOption(fraPeriods, "optPeriods(1)", "Bi-Weekly", TwipsRect(2040, 240, 1335, 375)),
        MakeOption(fraPeriods, "optPeriods(2)", "Monthly", TwipsRect(3600, 240, 1335, 375)),
    };
    add(8, optPeriods[0]);
    add(9, optPeriods[1]);
    // "Monthly" comes last in the Tab cycle, after the Amortization Table button.
    add(30, optPeriods[2]);

    QLabel* lbln =
        MakeLabel(this, "lbln", "Number of Periods", TwipsRect(120, 3720, 2775, 255), MediumFont());
    txtn_ = MakeField(this, "txtn", "0", TwipsRect(3000, 3720, 1335, 285), SmallFont(),
                      "Enter the total number of months here.");
    lbln->setBuddy(txtn_);
    add(10, txtn_);
    lblPeriodName_ =
        MakeLabel(this, "lblPeriodName", "months", TwipsRect(4440, 3720, 1335, 255), MediumFont());
    auto* cmdCalcn = MakeButton(this, "cmdCalcn", "Calculate &Number of Months",
                                TwipsRect(6000, 3720, 2655, 375), SmallFont(),
                                "Calculate the number of months for the loan");
    add(15, cmdCalcn);

    QLabel* lbli = MakeLabel(this, "lbli", "Annual Nominal Interest Rate",
                             TwipsRect(120, 4200, 2775, 255), MediumFont());
    txti_ = MakeField(this, "txti", "0", TwipsRect(3000, 4200, 1335, 285), MediumFont(),
                      "Enter the annual nominal interest rate here.");
    lbli->setBuddy(txti_);
    add(11, txti_);
    MakeLabel(this, "lblpsign", "%", TwipsRect(4440, 4200, 255, 255), MediumFont());
    auto* cmdCalci = MakeButton(this, "cmdCalci", "Calculate Annual &Interest Rate",
                                TwipsRect(6000, 4200, 2655, 375), SmallFont(),
                                "Calculate the annual nominal interest rate for the loan");
    add(16, cmdCalci);

    QLabel* lblFV =
        MakeLabel(this, "lblFV", "Future Balance", TwipsRect(120, 4680, 2775, 255), MediumFont());
    txtFV_ = MakeField(this, "txtFV", MoneyZeroText(), TwipsRect(3000, 4680, 2535, 285),
                       MediumFont(), "Enter the future balance of the loan here.");
    lblFV->setBuddy(txtFV_);
    add(12, txtFV_);
    auto* cmdCalcFV =
        MakeButton(this, "cmdCalcFV", "Calculate &Future Balance", TwipsRect(6000, 4680, 2655, 375),
                   SmallFont(), "Calculate the future balance of the loan");
    add(17, cmdCalcFV);

    lblQuillory_ = Place(new LinkLabel(QString::fromUtf8(kPublisherSiteName), this), "lblQuillory",
                         TwipsRect(240, 5400, 2295, 375), LinkFont());
    SetColour(lblQuillory_, QPalette::WindowText, QColor(0, 0, 128));

    cmdReset_ = MakeButton(this, "cmdReset", "&Reset", TwipsRect(3000, 5400, 1695, 375),
                           MediumFont(), "Reset all the varaibles to zero");
    add(18, cmdReset_);
    cmdPrint_ = MakeButton(this, "cmdPrint", "Prin&t", TwipsRect(4920, 5400, 1695, 375),
                           MediumFont(), "Print the Result");
    add(19, cmdPrint_);
    cmdAmort_ =
        MakeButton(this, "cmdAmort", "&Amortization Table", TwipsRect(6840, 5400, 1695, 375),
                   SmallFont(), "Display an amortization table for the loan.");
    add(20, cmdAmort_);

    std::sort(tabOrder_.begin(), tabOrder_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    timingGroup_ = new OptionGroup({optMonthEnd.begin(), optMonthEnd.end()}, this);
    frequencyGroup_ = new OptionGroup({optPeriods.begin(), optPeriods.end()}, this);

    fields_ = {{
        {txtPV_, StorePV},
        {txtpmt_, Storepmt},
        {txti_, Storei},
        {txtn_, Storen},
        {txtFV_, StoreFV},
    }};

    solveCommands_ = {{
        {cmdCalcPV, CalcPV, txtPV_, 2},
        {cmdCalcpmt, Calcpmt, txtpmt_, 2},
        {cmdCalcn, SolvedCount, txtn_, 0},
        {cmdCalci, Calci, txti_, 3},
        {cmdCalcFV, CalcFV, txtFV_, 2},
    }};
}

void frmLoanCalc::ConnectHandlers() {
    focusTracking_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { OnFocusChanged(now); });

    connect(timingGroup_, &OptionGroup::optionClicked, this, &frmLoanCalc::OnTimingClick);
    connect(timingGroup_, &OptionGroup::optionKeyPressed, this, &frmLoanCalc::OnTimingClick);
    connect(frequencyGroup_, &OptionGroup::optionClicked, this, &frmLoanCalc::OnFrequencyClick);
    connect(frequencyGroup_, &OptionGroup::optionKeyPressed, this,
            &frmLoanCalc::OnFrequencyKeyPress);

    for (const SolveCommand& command : solveCommands_) {
        connect(command.button, &QPushButton::clicked, this, [this, &command] {
            if (FocusMoveAccepted(command.button)) {
                RunSolveCommand(command);
            }
        });
    }
    connect(lblQuillory_, &LinkLabel::clicked, this,
            [this] { OpenInBrowser(browsers_, QString::fromUtf8(kPublisherWebHost)); });

    const auto onClick = [this](CommandButton* button, void (frmLoanCalc::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            if (FocusMoveAccepted(button)) {
                (this->*handler)();
            }
        });
    };
    onClick(cmdReset_, &frmLoanCalc::OnReset);
    onClick(cmdPrint_, &frmLoanCalc::OnPrint);
    onClick(cmdAmort_, &frmLoanCalc::OnAmortizationTable);
}

void frmLoanCalc::Load() {
    ResetLoanState(state_);
    ResetFields();
    schedule_.InitGrid();
    // The window opens on the present balance, its text selected to be typed over.
    txtPV_->setFocus();
    txtPV_->selectAll();
    lastFocused_ = txtPV_;
}

void frmLoanCalc::CentreOnScreen() {
    QRect placed(QPoint(), size());
    placed.moveCenter(screen()->availableGeometry().center());
    move(placed.topLeft());
}

void frmLoanCalc::ClearBold() {
    for (const QuantityField& quantity : fields_) {
        quantity.field->SetBold(false);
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

void frmLoanCalc::OnFocusChanged(QWidget* now) {
    // A move to another window, or to nothing, is no move between this window's controls.
    if (now != nullptr && now->window() == this) {
        NoteFocusMove(now);
    }
}

void frmLoanCalc::NoteFocusMove(QWidget* now) {
    if (now == nullptr || now == lastFocused_) {
        return;
    }
    QWidget* const left = std::exchange(lastFocused_, now);
    rejectedMoveTo_ = nullptr;
    const auto quantity = std::find_if(fields_.begin(), fields_.end(),
                                       [left](const auto& entry) { return entry.field == left; });
    if (quantity != fields_.end() && !Validate(*quantity)) {
        rejectedMoveTo_ = now;
    }
}

void frmLoanCalc::SettleFocusMove() {
    // A press on a window that was not active moves the focus within it without telling the
    // application: the validation that move owes runs now.
    NoteFocusMove(focusWidget());
}

bool frmLoanCalc::FocusMoveAccepted(QWidget* control) {
    SettleFocusMove();
    return std::exchange(rejectedMoveTo_, nullptr) != control;
}

bool frmLoanCalc::Validate(const QuantityField& quantity) {
    InputField& field = *quantity.field;
    if (field.text().isEmpty()) {
        field.setText(field.ZeroText());
    }
    const std::string text = field.text().toStdString();
    const NumberFormat format = RegionalNumberFormat();
    if (IsNumericText(text, format)) {
        try {
            quantity.store(state_, text, format);
            return true;
        } catch (const LoanError&) {
            // A count beyond the 32-bit range is rejected like a text that is no number.
        }
    }
    RejectInput(field);
    return false;
}

void frmLoanCalc::RejectInput(InputField& field) {
    ShowWarningBox(this, kNotNumeric);
    field.setText(field.ZeroText());
    lastFocused_ = &field;
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
}

void frmLoanCalc::OnTimingClick(int index) {
    SettleFocusMove();
    SetUpFront(state_, index == 0);
}

void frmLoanCalc::OnFrequencyClick(int index) {
    SettleFocusMove();
    const std::int16_t oldCount = state_.PeriodsPerYear;
    SetPeriodsPerYear(state_, kPeriodsPerYear.at(index));
    ShowPeriodName();
    try {
        state_.n = RescalePeriods(state_.n, state_.PeriodsPerYear, oldCount);
    } catch (const LoanError&) {
        // The rescaled count does not fit 32 bits: n and its text stay as they were.
        ShowWarningBox(this, kNotNumeric);
        return;
    }
    txtn_->setText(Text(RoundedText(state_.n, 0, RegionalNumberFormat())));
}

void frmLoanCalc::OnFrequencyKeyPress(int index) {
    SetPeriodsPerYear(state_, kPeriodsPerYear.at(index));
    ShowPeriodName();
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
        schedule_.InitGrid();
        EraseSchedule(state_);
        BuildSchedule(state_);
        schedule_.FillGrid();
    } catch (const std::exception&) {
        // Every failure of the sequence ends here, the busy cursor already gone.
        ShowErrorBox(this, kNotCalculated);
    }
}

void frmLoanCalc::OnReset() {
    schedule_.InitGrid();
    EraseSchedule(state_);
    ResetLoanState(state_);
    ClearBold();
    ResetFields();
}

void frmLoanCalc::OnPrint() {
    print::PrintResultsCommand(this, state_);
}

void frmLoanCalc::OnAmortizationTable() {
    schedule_.Show();
}

}  // namespace tavrino::ui

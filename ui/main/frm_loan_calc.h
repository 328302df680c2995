#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "browser_launch.h"
#include "loan_document.h"
#include "loan_file.h"
#include "loan_state.h"
#include "schedule_window_host.h"

class QLabel;

namespace tavrino::ui {

class Announcer;
class CommandButton;
class FieldValidation;
class InputField;
struct MainWindowControls;
class OptionGroup;

// The main window, on the document's loan. Its load sequence puts the loan state, the fields, the
// options and the schedule grid into their start state; closing it ends the program. The fields
// and options store into the document's loan state; the field of the document's solved quantity
// is bold. Every control carries its design name
// as its object name: txtPV, cmdCalcpmt, optPeriods(2), lblQuillory ...
class frmLoanCalc : public QWidget {
    Q_OBJECT
public:
    // browsers are the programs the publisher link starts.
    explicit frmLoanCalc(LoanDocument& document,
                         BrowserPrograms browsers = DefaultBrowserPrograms());
    ~frmLoanCalc() override;

    // Puts a loan into the window as the user would: Reset, the loan's timing and frequency
    // chosen, its quantities entered as if typed (each field's text reads back to the very
    // quantity), and then, unless it has no solved quantity, that quantity's Calculate command.
    void EnterLoan(const files::LoanFile& loan);

    // Tells what a command of the window's menu did without a box to dismiss: a notice over the
    // window that goes by itself, which screen readers speak as well.
    void Notify(const QString& text);

protected:
    // Tab and Shift+Tab follow the tab positions of the design, an option group being one stop.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A Calculate button with the field that shows its result, the decimals it is shown with, and
    // the quantity it solves.
    struct SolveCommand {
        CommandButton* button;
        InputField* field;
        int decimals;
        Quantity quantity;
    };

    void TakeControls(const MainWindowControls& controls);
    void ConnectHandlers(const MainWindowControls& controls);
    // Runs `handler` on a click of `button`, unless the click's move of the focus was rejected.
    void OnClick(CommandButton* button, void (frmLoanCalc::*handler)());
    void Load();
    void CentreOnScreen();

    // Field operations.
    void ShowSolved(std::optional<Quantity> solved);
    void ResetFields();

    void OnTimingClick(int index);
    void OnFrequencyClick(int index);
    void ShowPeriodName();

    void RunSolveCommand(const SolveCommand& command);
    // The field of a quantity.
    InputField& Field(Quantity quantity) const;
    void OnReset();
    void OnPrint();
    void OnAmortizationTable();

    LoanDocument& document_;
    LoanState& state_;  // the document's
    BrowserPrograms browsers_;
    ScheduleWindowHost schedule_;

    QLabel* lblPeriodName_ = nullptr;
    OptionGroup* timingGroup_ = nullptr;
    OptionGroup* frequencyGroup_ = nullptr;

    // By Quantity.
    std::array<SolveCommand, 5> solveCommands_{};
    // Every control that takes the focus, by tab position.
    std::vector<std::pair<int, QWidget*>> tabOrder_;
    std::unique_ptr<FieldValidation> validation_;
    // Tells screen readers the result of each solve.
    Announcer* announcer_ = nullptr;
};

}  // namespace tavrino::ui

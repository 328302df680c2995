#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "browser_launch.h"
#include "loan_state.h"
#include "number_text.h"
#include "schedule_window_host.h"

class QLabel;

namespace tavrino::ui {

class CommandButton;
class InputField;
class LinkLabel;
class OptionGroup;

// The main window. Its load sequence puts the loan state, the fields, the options and the schedule
// grid into their start state; closing it ends the program. Every control carries its design name
// as its object name: txtPV, cmdCalcpmt, optPeriods(2), lblQuillory ...
class frmLoanCalc : public QWidget {
    Q_OBJECT
public:
    // browsers are the programs the publisher link starts.
    explicit frmLoanCalc(LoanState& state, BrowserPrograms browsers = DefaultBrowserPrograms());
    ~frmLoanCalc() override;

protected:
    // Tab and Shift+Tab follow the tab positions of the design, an option group being one stop.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A field with the loan quantity its validation stores.
    struct QuantityField {
        InputField* field;
        void (*store)(LoanState&, const std::string& text, const NumberFormat& format);
    };
    // A Calculate button with its solve, the field that shows the result and its decimals.
    struct SolveCommand {
        CommandButton* button;
        double (*solve)(LoanState&);
        InputField* field;
        int decimals;
    };

    void BuildControls();
    void ConnectHandlers();
    void Load();
    void CentreOnScreen();

    // Field operations.
    void ClearBold();
    void ResetFields();

    // Validation runs when the focus moves from a field to another control of this window.
    void OnFocusChanged(QWidget* now);
    void NoteFocusMove(QWidget* now);
    void SettleFocusMove();
    // Whether the command of `control` may run: false when the move of the focus onto it rejected
    // the text of the field it left, which then took the focus back.
    bool FocusMoveAccepted(QWidget* control);
    bool Validate(const QuantityField& field);
    void RejectInput(InputField& field);

    void OnTimingClick(int index);
    void OnFrequencyClick(int index);
    void OnFrequencyKeyPress(int index);
    void ShowPeriodName();

    void RunSolveCommand(const SolveCommand& command);
    void OnReset();
    void OnPrint();
    void OnAmortizationTable();

    LoanState& state_;
    BrowserPrograms browsers_;
    ScheduleWindowHost schedule_;

    InputField* txtPV_ = nullptr;
    InputField* txtpmt_ = nullptr;
    InputField* txtn_ = nullptr;
    InputField* txti_ = nullptr;
    InputField* txtFV_ = nullptr;
    QLabel* lblPeriodName_ = nullptr;
    LinkLabel* lblQuillory_ = nullptr;
    CommandButton* cmdReset_ = nullptr;
    CommandButton* cmdPrint_ = nullptr;
    CommandButton* cmdAmort_ = nullptr;
    OptionGroup* timingGroup_ = nullptr;
    OptionGroup* frequencyGroup_ = nullptr;

    // In the order ClearBold treats them: txtPV, txtpmt, txti, txtn, txtFV.
    std::array<QuantityField, 5> fields_{};
    std::array<SolveCommand, 5> solveCommands_{};
    // Every control that takes the focus, by tab position.
    std::vector<std::pair<int, QWidget*>> tabOrder_;
    // The control of this window that last had the focus, as far as validation has seen it.
    QWidget* lastFocused_ = nullptr;
    // The control a move of the focus was heading for when it rejected the field it left.
    QWidget* rejectedMoveTo_ = nullptr;
    QMetaObject::Connection focusTracking_;
};

}  // namespace tavrino::ui

#pragma once

#include <QObject>
#include <string>
#include <vector>

#include "loan_keywords.h"
#include "loan_state.h"
#include "number_text.h"

class QWidget;

namespace tavrino::ui {

class InputField;

inline constexpr char kNotNumericText[] = "The value entered must be numeric";

// The validation of the quantity fields of one window. When the focus moves from a field to
// another control of that window, the field's text is tested: a number is stored in the loan
// state; anything else shows "The value entered must be numeric", puts the field's zero text back
// and takes the focus back to the field. An empty field counts as its zero text. A move to another
// window, or to nothing, validates nothing.
//
// It listens to the application's focus changes until it goes: the window must let it go before
// its controls, whose destruction moves the focus.
class FieldValidation {
public:
    // A field and the quantity its numeric text is stored in; the number of periods takes a whole
    // number in the 32-bit range.
    struct Field {
        InputField* field;
        Quantity quantity;
    };

    // `start` is the control that has the focus as the window opens.
    FieldValidation(QWidget& window, LoanState& state, std::vector<Field> fields, QWidget* start);
    ~FieldValidation();
    FieldValidation(const FieldValidation&) = delete;
    FieldValidation& operator=(const FieldValidation&) = delete;

    // Whether the command of `control` may run: false when the move of the focus onto it rejected
    // the text of the field it left, which then took the focus back.
    bool MoveAccepted(QWidget* control);
    // Runs the validation a move of the focus owes: a press on a window that was not active moves
    // the focus within it without telling the application.
    void Settle();

private:
    void NoteMove(QWidget* now);
    void ReleaseAfterBox(QWidget* control);
    bool Validate(const Field& field);
    void Reject(InputField& field);

    QWidget& window_;
    LoanState& state_;
    std::vector<Field> fields_;
    // The control of the window that last had the focus, as far as validation has seen it.
    QWidget* lastFocused_;
    // The control a move of the focus was heading for when it rejected the field it left.
    QWidget* rejectedMoveTo_ = nullptr;
    QMetaObject::Connection focusTracking_;
};

}  // namespace tavrino::ui

#include "field_validation.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "input_field.h"
#include "loan_error.h"
#include "loan_quantity.h"
#include "message_boxes.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

// Tells assistive technology that the widget has the focus, if it still has it.
void ReportFocus(QWidget& widget) {
    if (widget.hasFocus()) {
        QAccessibleEvent focus(&widget, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace

FieldValidation::FieldValidation(QWidget& window, LoanState& state, std::vector<Field> fields,
                                 QWidget* start)
    : window_(window), state_(state), fields_(std::move(fields)), lastFocused_(start) {
    focusTracking_ =
        QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
            if (now != nullptr && now->window() == &window_) {
                NoteMove(now);
            }
        });
}

FieldValidation::~FieldValidation() {
    QObject::disconnect(focusTracking_);
}

bool FieldValidation::MoveAccepted(QWidget* control) {
    Settle();
    return std::exchange(rejectedMoveTo_, nullptr) != control;
}

void FieldValidation::Settle() {
    NoteMove(window_.focusWidget());
}

void FieldValidation::NoteMove(QWidget* now) {
    if (now == nullptr || now == lastFocused_) {
        return;
    }
    QWidget* const left = std::exchange(lastFocused_, now);
    rejectedMoveTo_ = nullptr;
    const auto quantity = std::find_if(fields_.begin(), fields_.end(),
                                       [left](const Field& entry) { return entry.field == left; });
    if (quantity != fields_.end() && !Validate(*quantity)) {
        rejectedMoveTo_ = now;
        ReleaseAfterBox(now);
    }
}

void FieldValidation::ReleaseAfterBox(QWidget* control) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (button == nullptr) {
        return;
    }
    // When a mouse press moved the focus, the box took its release, and the press itself reaches
    // the control only after this returns: let the control up once it has, or it would stay drawn
    // pressed and swallow its next click.
    QTimer::singleShot(0, button, [button] { button->setDown(false); });
}

bool FieldValidation::Validate(const Field& quantity) {
    InputField& field = *quantity.field;
    if (field.text().isEmpty()) {
        field.setText(field.ZeroText());
    }
    const std::string text = field.text().toStdString();
    const NumberFormat format = print::RegionalNumberFormat();
    if (IsNumericText(text, format)) {
        try {
            SetQuantityOf(state_, quantity.quantity,
                          quantity.quantity == Quantity::Periods ? TextToLong(text, format)
                                                                 : TextToDouble(text, format));
            return true;
        } catch (const LoanError&) {
            // A count beyond the 32-bit range is rejected like a text that is no number.
        }
    }
    Reject(field);
    return false;
}

void FieldValidation::Reject(InputField& field) {
    ShowWarningBox(&window_, kNotNumericText);
    field.setText(field.ZeroText());
    lastFocused_ = &field;
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
    // The refused move reports the focus on its target to assistive technology once this returns,
    // after the field has taken the focus back: report the field again when it has.
    QTimer::singleShot(0, &field, [&field] { ReportFocus(field); });
}

}  // namespace tavrino::ui

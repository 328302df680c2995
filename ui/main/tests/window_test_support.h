#pragma once

#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <memory>

#include "browser_launch.h"
#include "frm_loan_calc.h"
#include "loan_document.h"
#include "loan_state.h"

namespace tavrino::ui::testing {

// What a modal message box showed.
struct SeenBox {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// While it lives, presses OK on every modal message box that opens, and remembers each box.
class BoxCloser : public QObject {
public:
    // With `reactivate`, that window becomes active again the moment a box has closed, while the
    // box's own event loop still runs, as a window manager makes it.
    explicit BoxCloser(int pollMilliseconds = 10, QWidget* reactivate = nullptr);
    const QList<SeenBox>& Seen() const { return seen_; }

private:
    void CloseOpenBox();

    QTimer poll_;
    QList<SeenBox> seen_;
    // The box being closed: a box not yet on screen may miss the click, and is then pressed
    // again by a later poll without being counted twice.
    QPointer<QMessageBox> closing_;
    QWidget* reactivate_;
};

// Programs that never exist, so that no test starts a real browser.
BrowserPrograms MissingBrowsers();

// The main window on a document of its own, shown and active.
struct OpenWindow {
    explicit OpenWindow(BrowserPrograms browsers = MissingBrowsers());
    ~OpenWindow();

    // The control with the given design name; fails the test when there is none.
    template <typename Control>
    Control* Find(const char* name) const {
        auto* control = window->findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control named %s", name);
        }
        return control;
    }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }

    // Clicks into the field (which selects its text) and types over it; the focus stays there.
    void TypeInto(const char* field, const QString& text) const;
    // Types into the field, then leaves it with Tab.
    void Enter(const char* field, const QString& text) const;
    // Clicks the control in the middle of its left edge, where an option has its round button.
    void Click(const char* control) const;
    // Makes the main window active again, as after a modal box; false when it does not become so.
    bool Reactivate() const;

    // The names of the five fields whose text is bold.
    QStringList BoldFields() const;
    QString FocusName() const;

    LoanDocument document;
    LoanState& state = document.State();
    std::unique_ptr<frmLoanCalc> window;

private:
    // Closes a box that a test did not expect, so that a fault fails the test instead of hanging
    // it; far slower than the closer a test sets up to look at its boxes.
    BoxCloser safetyNet_{1000};
};

// The schedule window when it exists and is shown.
QWidget* ShownScheduleWindow();

// The loan quantity that the field with the given design name stores.
double Quantity(const LoanState& state, const QString& field);

}  // namespace tavrino::ui::testing

#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

namespace tavrino::ui::testing {

BoxCloser::BoxCloser(int pollMilliseconds, QWidget* reactivate) : reactivate_(reactivate) {
    poll_.setInterval(pollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &BoxCloser::CloseOpenBox);
    poll_.start();
}

void BoxCloser::CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return;
    }
    if (box != closing_) {
        closing_ = box;
        seen_.append({box->text(), box->windowTitle(), box->icon(), box->standardButtons()});
    }
    if (box->windowHandle() == nullptr || !box->windowHandle()->isExposed()) {
        return;
    }
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    if (ok != nullptr) {
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        box->reject();
    }
    if (reactivate_ != nullptr) {
        reactivate_->activateWindow();
        if (!QTest::qWaitForWindowActive(reactivate_)) {
            qWarning("the window did not become active again after the box");
        }
    }
}

BrowserPrograms MissingBrowsers() {
    return {QStringLiteral("/nonexistent/tavrino-test/first-browser"),
            QStringLiteral("/nonexistent/tavrino-test/second-browser")};
}

OpenWindow::OpenWindow(BrowserPrograms browsers)
    : window(std::make_unique<frmLoanCalc>(document, std::move(browsers))) {
    window->show();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qFatal("the main window did not become active");
    }
}

OpenWindow::~OpenWindow() = default;

void OpenWindow::TypeInto(const char* field, const QString& text) const {
    QLineEdit* edit = Field(field);
    QTest::mouseClick(edit, Qt::LeftButton);
    // A click into the field that already has the focus places the cursor: select all to type over.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void OpenWindow::Enter(const char* field, const QString& text) const {
    TypeInto(field, text);
    QTest::keyClick(Field(field), Qt::Key_Tab);
}

void OpenWindow::Click(const char* control) const {
    QWidget* widget = Find<QWidget>(control);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

bool OpenWindow::Reactivate() const {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}

QStringList OpenWindow::BoldFields() const {
    QStringList bold;
    for (const char* name : {"txtPV", "txtpmt", "txti", "txtn", "txtFV"}) {
        if (Field(name)->font().bold()) {
            bold.append(QString::fromLatin1(name));
        }
    }
    return bold;
}

QString OpenWindow::FocusName() const {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

QWidget* ShownScheduleWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == QStringLiteral("Amortization Table") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

double Quantity(const LoanState& state, const QString& field) {
    if (field == "txtPV") {
        return state.PV;
    }
    if (field == "txtpmt") {
        return state.pmt;
    }
    if (field == "txti") {
        return state.i;
    }
    if (field == "txtn") {
        return state.n;
    }
    return state.FV;
}

}  // namespace tavrino::ui::testing

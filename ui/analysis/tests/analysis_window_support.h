#pragma once

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStringList>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "analysis_inputs_form.h"
#include "entry_table.h"
#include "loan_analysis_window.h"
#include "loan_fixture.h"

namespace tavrino::ui::testing {

// A monthly loan in arrears, in whole cents, with its extras and a rate change.
struct CentsLoan {
    std::int64_t balance = 10'000'000;
    double annualRate = 6;
    std::int64_t payment = 59955;
    std::int64_t periods = 360;
    std::int64_t extra = 0;
    std::int64_t extraFrom = 1;
    std::map<std::int64_t, std::int64_t> oneOffs = {};  // period: cents
    std::int64_t rateChangeFrom = 0;                    // 0: none
    double newRate = 0;
};

struct PaidOff {
    std::int64_t payments = 0;
    std::int64_t interestCents = 0;
    std::int64_t paymentAfterRateChange = 0;
};

// The loan paid off as a bank does, written out plainly: each period's interest is the balance in
// cents times the monthly rate, rounded half away from zero; the payment and that period's extras
// are paid, and the period where they reach the balance with its interest is the last, as is the
// loan's last period. At a rate change the payment becomes the annuity of the balance left over
// the periods left, rounded to cents.
inline PaidOff PayOff(const CentsLoan& loan) {
    double r = (loan.annualRate / 12) / 100;
    std::int64_t balance = loan.balance;
    std::int64_t payment = loan.payment;
    PaidOff paid;
    for (std::int64_t k = 1; k <= loan.periods; ++k) {
        if (k == loan.rateChangeFrom) {
            r = (loan.newRate / 12) / 100;
            const auto left = static_cast<double>(loan.periods - k + 1);
            payment = std::llround(static_cast<double>(balance) * r / (1 - std::pow(1 + r, -left)));
            paid.paymentAfterRateChange = payment;
        }
        const std::int64_t interest = std::llround(static_cast<double>(balance) * r);
        paid.interestCents += interest;
        std::int64_t pay = payment + (k >= loan.extraFrom ? loan.extra : 0);
        if (const auto oneOff = loan.oneOffs.find(k); oneOff != loan.oneOffs.end()) {
            pay += oneOff->second;
        }
        if (k == loan.periods || pay >= balance + interest) {
            paid.payments = k;
            return paid;
        }
        balance += interest - pay;
    }
    return paid;
}

// Cents as money in the separators of the regional settings.
inline QString Money(std::int64_t cents) {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return QString("%1%2%3")
        .arg(locale.toString(static_cast<qlonglong>(cents / 100)), locale.decimalPoint())
        .arg(cents % 100, 2, 10, QChar('0'));
}

// The mortgage of the examples: 100,000 at 6 % over 360 months, its payment solved (599.55).
inline LoanState Mortgage() {
    return SolvedForPayment(100000, 6, 360);
}

// The window on a document that holds `loan`, payments from 1 January 2025, shown and active.
inline std::unique_ptr<LoanAnalysisWindow> Open(LoanDocument& document, const LoanState& loan) {
    document.State() = loan;
    auto window = std::make_unique<LoanAnalysisWindow>(document);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->Inputs().FirstDate().setDate(QDate(2025, 1, 1));
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qFatal("the window did not become active");
    }
    return window;
}

inline QString Figure(const LoanAnalysisWindow& window, const char* name) {
    return window.findChild<QLabel*>(name)->text();
}

// Types into a field as the user does and leaves it with Tab.
inline void Enter(QWidget& field, const QString& text) {
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Tab);
}

// Types into the cells of a new row of an entry table, added with the access key of its button.
inline void AddEntry(LoanAnalysisWindow& window, EntryTable& table, Qt::Key addKey,
                     const QStringList& cells) {
    const int rows = table.RowCount();
    QTest::keyClick(&window, addKey, Qt::AltModifier);
    QTRY_COMPARE(table.RowCount(), rows + 1);
    for (const QString& cell : cells) {
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor) != nullptr);
        QTest::keyClicks(editor, cell);
        QTest::keyClick(editor, cell == cells.back() ? Qt::Key_Return : Qt::Key_Tab);
    }
    // Return lets the editor see the key before the cell takes its text.
    QCoreApplication::processEvents();
}

}  // namespace tavrino::ui::testing

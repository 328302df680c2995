// The Loan Analysis window under German regional settings: "," as the decimal separator, "." for
// thousands, and dates written 31.12.2025.
#include <QAccessible>
#include <QLocale>
#include <QtTest>

#include "analysis_tables.h"
#include "analysis_window_support.h"
#include "line_chart.h"

using namespace tavrino;
using namespace tavrino::ui;
using namespace tavrino::ui::testing;

class LoanAnalysisRegionalTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QLocale::system().name(), QString("de_DE")); }

    void NumbersAndDatesAreTypedAndShownAsTheRegionWritesThem() {
        LoanDocument document;
        const auto window = Open(document, Mortgage());
        QCOMPARE(window->Inputs().FirstDate().text(), QString("01.01.2025"));
        // The balance chart's description writes its amounts and months as the region does.
        QCOMPARE(QAccessible::queryAccessibleInterface(&window->BalanceChart())
                     ->text(QAccessible::Description),
                 QString("Balance from 100.000,00 in Dezember 2024 to 0,00 in Dezember 2054"));

        Enter(window->Inputs().ExtraFrom(), "61");
        Enter(window->Inputs().Extra(), "1.000,50");
        const PaidOff plain = PayOff({});
        const PaidOff faster = PayOff({.extra = 100050, .extraFrom = 61});
        QCOMPARE(Figure(*window, "periodsSaved"), QString::number(360 - faster.payments));
        QCOMPARE(Figure(*window, "interestSaved"),
                 Money(plain.interestCents - faster.interestCents));

        AddEntry(*window, window->Inputs().OneOffs(), Qt::Key_D, {"01.01.2026", "20.000"});
        const ScheduleTableModel& rows = window->ScheduleModel();
        QCOMPARE(rows.index(12, 0).data().toString(), QString("01.01.2026"));
        QCOMPARE(rows.index(12, 2).data().toString(), QString("20.000,00"));
        QCOMPARE(rows.headerData(12, Qt::Vertical).toString(), QString("13"));
    }
};

QTEST_MAIN(LoanAnalysisRegionalTest)
#include "loan_analysis_regional_test.moc"

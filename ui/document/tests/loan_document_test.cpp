// The document as the windows and commands use it: solving marks the quantity solved, Reset
// returns to the start, and the loan file of the document carries the Loan Analysis inputs while
// that window holds readable ones.
#include "loan_document.h"

#include <QSignalSpy>
#include <QtTest>
#include <chrono>
#include <optional>

#include "loan_error.h"
#include "loan_fixture.h"
#include "schedule_procedures.h"

using namespace tavrino;
using namespace tavrino::ui;
using namespace std::chrono_literals;

namespace {

std::optional<Quantity> Marked(const QSignalSpy& spy, int k) {
    return spy.at(k).at(0).value<std::optional<Quantity>>();
}

AnalysisEntries Entries(double extra) {
    AnalysisEntries entries;
    entries.firstPaymentDate = 2027y / 1 / 1d;
    entries.extraPayment = extra;
    return entries;
}

}  // namespace

class LoanDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // 100,000 at 6 % over 360 months pays 599.5505251527569 a month; at 500 a month the payments
    // only cover the interest, and no number of periods pays the loan off.
    void aSolveMarksItsQuantityAndAFailedOneNone() {
        LoanDocument document;
        QSignalSpy marks(&document, &LoanDocument::solvedChanged);
        document.State() = Loan(100000, 0, 6, 360, 0);
        QVERIFY(qAbs(document.Solve(Quantity::Payment) - 599.5505251527569) < 1e-9);
        QCOMPARE(document.Solved(), std::optional(Quantity::Payment));
        QCOMPARE(marks.size(), 1);
        QCOMPARE(Marked(marks, 0), std::optional(Quantity::Payment));

        document.State().pmt = 500;
        QVERIFY_THROWS_EXCEPTION(LoanError, document.Solve(Quantity::Periods));
        QCOMPARE(document.Solved(), std::nullopt);
        QCOMPARE(document.State().n, 360);
        QCOMPARE(marks.size(), 2);
        QCOMPARE(Marked(marks, 1), std::nullopt);
    }

    void resetReturnsToTheStartWithNothingSolved() {
        LoanDocument document;
        document.State() = Loan(100000, 0, 6, 360, 0, true, 52);
        document.Solve(Quantity::Payment);
        BuildSchedule(document.State());
        QSignalSpy marks(&document, &LoanDocument::solvedChanged);
        document.Reset();
        const LoanState& state = document.State();
        QCOMPARE(std::tuple(state.PV, state.pmt, state.i, state.n, state.FV),
                 std::tuple(0.0, 0.0, 0.0, 0, 0.0));
        QCOMPARE(state.UpFront, 0);
        QCOMPARE(state.PeriodsPerYear, 12);
        QVERIFY(state.Schedule.Empty());
        QCOMPARE(document.Solved(), std::nullopt);
        QCOMPARE(marks.size(), 1);
    }

    // The inputs count while the window holds them: readable ones go into the file, unreadable ones
    // keep the loan from being had at all, and none once the window has closed.
    void theFileCarriesTheAnalysisOnlyWhileItsWindowHoldsIt() {
        LoanDocument document;
        document.State() = Loan(100000, 0, 6, 360, 0);
        document.Solve(Quantity::Payment);
        const files::LoanFile plain = document.File();
        QCOMPARE(plain.PV, 100000.0);
        QCOMPARE(plain.n, 360);
        QCOMPARE(plain.solved, std::optional(Quantity::Payment));
        QVERIFY(!plain.analysis);

        document.SetAnalysisEntries(Entries(200));
        QVERIFY(document.File().analysis == Entries(200));
        document.SetUnreadableAnalysis("The extra payment is not a number: \"x\".");
        try {
            document.File();
            QFAIL("an unreadable analysis gave a loan");
        } catch (const LoanError& error) {
            QCOMPARE(QString(error.what()), QString("The extra payment is not a number: \"x\"."));
        }
        document.DropAnalysis();
        QVERIFY(!document.File().analysis);

        QSignalSpy loaded(&document, &LoanDocument::analysisLoaded);
        document.LoadAnalysis(Entries(50));
        QCOMPARE(loaded.size(), 1);
        QVERIFY(loaded.at(0).at(0).value<AnalysisEntries>() == Entries(50));
        QVERIFY(document.File().analysis == Entries(50));
    }
};

QTEST_GUILESS_MAIN(LoanDocumentTest)
#include "loan_document_test.moc"

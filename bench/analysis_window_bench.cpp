// How long the Loan Analysis window keeps the event loop waiting on a loan of ten million periods:
// opening it, typing an extra payment, and showing the result the worker thread delivers; beside
// a QTableView given the same ten million rows directly, which the window's tables avoid.
//
//     QT_QPA_PLATFORM=offscreen ./build/bench/analysis_window_bench

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "analysis_inputs_form.h"
#include "analysis_tables.h"
#include "loan_analysis_window.h"
#include "solve.h"

using namespace tavrino;
using namespace tavrino::ui;

namespace {

constexpr std::int32_t kPeriods = 10'000'000;

double Milliseconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The longest the event loop went without running a zero-interval timer, while it waits for
// `done`.
template <class Done>
double LongestWait(Done done) {
    QElapsedTimer sinceLast;
    double longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, Milliseconds(sinceLast));
        sinceLast.restart();
    });
    sinceLast.start();
    tick.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return longest;
}

// Ten million empty rows, for the baseline.
class PlainRows final : public QAbstractTableModel {
public:
    void SetRows(int rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return rows_; }
    int columnCount(const QModelIndex& = {}) const override { return 6; }
    QVariant data(const QModelIndex&, int) const override { return {}; }

private:
    int rows_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    LoanDocument document;
    LoanState& loan = document.State();
    loan.PV = 1e9;
    loan.i = 0.001;
    loan.n = kPeriods;
    Calcpmt(loan);

    std::printf("Loan Analysis window, %d monthly periods\n", kPeriods);
    int shown = 0;
    QElapsedTimer timer;
    timer.start();
    LoanAnalysisWindow window(document);
    QObject::connect(&window.ScheduleModel(), &QAbstractItemModel::modelReset, [&] { ++shown; });
    window.resize(1000, 700);
    window.show();
    std::printf("  open the window:                 %8.1f ms on the GUI thread\n",
                Milliseconds(timer));
    timer.restart();
    double longest = LongestWait([&] { return shown >= 1; });
    std::printf(
        "  until the analysis is shown:     %8.1f ms, the event loop waiting %.1f ms at most\n",
        Milliseconds(timer), longest);

    QLineEdit& extra = window.Inputs().Extra();
    extra.setFocus();
    timer.restart();
    QTest::keyClicks(&extra, "80");
    QTest::keyClick(&extra, Qt::Key_Return);
    std::printf("  type an extra payment and Enter: %8.1f ms on the GUI thread\n",
                Milliseconds(timer));
    timer.restart();
    longest = LongestWait([&] { return shown >= 2; });
    std::printf(
        "  until the analysis is shown:     %8.1f ms, the event loop waiting %.1f ms at most\n",
        Milliseconds(timer), longest);
    std::printf("  rows worked out for the view:    %8lld of %d\n",
                static_cast<long long>(window.ScheduleModel().RowsWorkedOut()),
                window.ScheduleModel().rowCount());

    QTableView view;
    PlainRows rows;
    view.setModel(&rows);
    view.resize(1000, 700);
    view.show();
    QCoreApplication::processEvents();
    timer.restart();
    rows.SetRows(kPeriods);
    QCoreApplication::processEvents();
    std::printf("Baseline: a QTableView given %d rows: %8.1f ms on the GUI thread\n", kPeriods,
                Milliseconds(timer));
    return 0;
}

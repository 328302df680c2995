// Times what a Calculate click does to the schedule window for a long loan (solve, lay the grid
// out, erase and build the schedule, fill the grid, and let the shown view lay itself out), and
// measures the memory the grid adds for each row, beside a QTableWidget filled cell by cell.
//
//     QT_QPA_PLATFORM=offscreen ./build/bench/schedule_window_bench

#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <cstdio>
#include <fstream>

#include "grid_procedures.h"
#include "number_text.h"
#include "regional_format.h"
#include "schedule_grid.h"
#include "schedule_procedures.h"
#include "schedule_window_host.h"
#include "solve.h"
#include "ui_fonts.h"

using namespace tavrino;
using namespace tavrino::ui;

namespace {

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Lets the shown views lay themselves out and paint.
void Settle() {
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
    }
}

double Milliseconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

void StartLoan(LoanState& state, std::int32_t n) {
    ResetLoanState(state);
    state.PV = 100000;
    state.i = 6;
    state.n = n;
}

// Three Calculate clicks in one window: the first also gives the memory the filled grid adds
// beyond the schedule's own rows.
void CalculateSequence(std::int32_t n) {
    LoanState state;
    ScheduleWindowHost host(state, [] {});
    tavrino::ui::InitGrid(host.Window().Grid());
    host.Show();
    Settle();
    auto* view = host.Window().findChild<QTableView*>("flxAmort");
    for (int click = 1; click <= 3; ++click) {
        StartLoan(state, n);
        malloc_trim(0);
        QElapsedTimer timer;
        timer.start();
        Calcpmt(state);
        tavrino::ui::InitGrid(host.Window().Grid());
        EraseSchedule(state);
        BuildSchedule(state);
        const double built = Milliseconds(timer);
        const long before = ResidentBytes();
        tavrino::ui::FillGrid(host.Window().Grid(), state);
        Settle();
        const double ms = Milliseconds(timer);
        const long after = ResidentBytes();
        if (view->verticalScrollBar()->maximum() <= 0) {
            std::printf("the view did not take the rows\n");
        }
        std::printf("schedule grid  n = %8d  Calculate %d: %7.1f ms (fill and layout %6.1f ms)", n,
                    click, ms, ms - built);
        if (click == 1) {
            std::printf("   grid adds %5.1f bytes/row", double(after - before) / (n + 1));
        }
        std::printf("\n");
    }
}

// Ctrl+A, Ctrl+C on every row: how soon the copy returns and what it keeps, then what a paste
// costs when another program asks for the text.
void CopyEveryRow(std::int32_t n) {
    LoanState state;
    StartLoan(state, n);
    Calcpmt(state);
    BuildSchedule(state);
    ScheduleGrid grid;
    tavrino::ui::InitGrid(grid);
    tavrino::ui::FillGrid(grid, state);
    grid.resize(460, 300);
    grid.show();
    Settle();
    grid.selectAll();
    malloc_trim(0);

    const long before = ResidentBytes();
    QElapsedTimer timer;
    timer.start();
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &copy);
    const double copied = Milliseconds(timer);
    const long kept = ResidentBytes() - before;

    timer.restart();
    const qsizetype pasted = QGuiApplication::clipboard()->mimeData()->data("text/plain").size();
    const double paste = Milliseconds(timer);
    std::printf(
        "copy of %8d rows: returns in %7.2f ms, keeps %6.1f KiB; a paste writes %7.1f MB "
        "in %8.1f ms\n",
        n + 1, copied, kept / 1024.0, pasted / 1e6, paste);
}

void TableWidgetBaseline(std::int32_t n) {
    LoanState state;
    StartLoan(state, n);
    Calcpmt(state);
    BuildSchedule(state);
    const NumberFormat format = print::RegionalNumberFormat();
    QTableWidget table;
    table.resize(460, 300);
    table.show();
    Settle();
    malloc_trim(0);

    const long before = ResidentBytes();
    QElapsedTimer timer;
    timer.start();
    table.setColumnCount(5);
    table.setHorizontalHeaderLabels({"Period", "Payment", "Interest", "Principal", "Balance"});
    table.setRowCount(n + 1);
    for (std::int64_t k = 1; k <= n + 1; ++k) {
        const ScheduleRow row = state.Schedule.Row(k);
        const double figures[] = {row.Payment, row.Interest, row.Principal, row.Balance};
        auto* number = new QTableWidgetItem(
            k == n + 1 ? QString("Total")
                       : QString::fromStdString(PictureText(double(k), CountPicture, format)));
        number->setTextAlignment(Qt::AlignCenter);
        table.setItem(int(k - 1), 0, number);
        for (int col = 1; col <= 4; ++col) {
            auto* item = new QTableWidgetItem(
                k == n + 1 && col == 4
                    ? QString(" ")
                    : QString::fromStdString(PictureText(figures[col - 1], MoneyPicture, format)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table.setItem(int(k - 1), col, item);
        }
    }
    Settle();
    const double ms = Milliseconds(timer);
    const long after = ResidentBytes();
    std::printf("QTableWidget   n = %8d  cell by cell: %7.1f ms   grid adds %5.1f bytes/row\n", n,
                ms, double(after - before) / (n + 1));
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    CalculateSequence(1'000'000);
    CalculateSequence(10'000'000);
    CopyEveryRow(1'000'000);
    CopyEveryRow(10'000'000);
    TableWidgetBaseline(100'000);
    return 0;
}

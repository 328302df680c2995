#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

#include "busy_cursor.h"
#include "page_painter.h"
#include "work_control.h"

class QProgressDialog;
class QWidget;

namespace tavrino::ui {

// A command's work on the user-interface thread that may run long, such as printing or saving a
// schedule of a million rows. While it lives:
// - the busy cursor shows, as for any command;
// - after half a second a progress dialog owned by `owner`, over the middle of its window and
//   titled by the work, tells what is being done and how many of the rows are done, with a Cancel
//   button; work that ends sooner shows none;
// - at least every 10 ms the windows get to repaint and can be moved, but take no input other than
//   the dialog's, so that no other command can start (no re-entry);
// - Cancel, Esc or closing the dialog asks the work to stop; so does closing a window, and the
//   close of the window that ends the program goes on once the work has stopped, while any other
//   window stays open.
// Work on this thread steps the WorkControl of Control() after each row, and stops with
// WorkStopped once asked to; or it calls Step and stops when that returns false. Work that needs
// no window can run on a worker thread instead (RunOnWorker), and this thread then only answers
// its events. One LongWork runs at a time.
class LongWork {
public:
    LongWork(QWidget* owner, QString what, std::int64_t totalRows);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Tells the rows done so far; false once the work is to stop.
    bool Step(std::int64_t rowsDone);
    // Steps told as fractions of the work; the control stops the work once it is cancelled.
    WorkControl Control();
    bool Cancelled() const { return stop_.stop_requested(); }

    // Runs `work` on a worker thread, stepping the control it is given, and returns once the work
    // has ended, rethrowing whatever it threw. Meanwhile this thread handles its events as they
    // come, with input held back as above, and shows the progress every few milliseconds.
    void RunOnWorker(const std::function<void(const WorkControl&)>& work);

    // The progress dialog while it is shown; null before.
    QProgressDialog* Dialog() const;

    // How soon the dialog shows, and how often the windows get their events.
    static constexpr int kDialogAfterMilliseconds = 500;
    // Assistive technology asks the windows over the same event loop: a longer slice leaves its
    // questions waiting. The slice of work between two turns is this and the row that ends it:
    // about 10 ms at most.
    static constexpr int kEventsEveryMilliseconds = 8;

private:
    class InputBlocker;

    // Shows the progress, with the dialog once it is due, and takes note of its Cancel.
    void ShowProgress(std::int64_t rowsDone);
    void ShowDialog();
    void ShowRows(std::int64_t rowsDone);
    QString RowsText(std::int64_t rowsDone) const;
    void Cancel() { stop_.request_stop(); }

    const BusyCursor busy_;
    QPointer<QWidget> owner_;
    QString what_;
    std::int64_t totalRows_;
    QElapsedTimer clock_;
    qint64 nextEvents_ = kEventsEveryMilliseconds;
    std::stop_source stop_;
    std::unique_ptr<InputBlocker> blocker_;
    QPointer<QProgressDialog> dialog_;
};

// `paint` made for a worker of RunOnWorker: it paints on the user-interface thread while the
// worker waits, since pictures drawn through widgets, such as the charts, are painted there only.
print::PagePainter PaintedOnUserInterfaceThread(print::PagePainter paint);

}  // namespace tavrino::ui

#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>

#include "busy_cursor.h"
#include "row_progress.h"

class QProgressDialog;
class QWidget;

namespace tavrino::ui {

// A command's work on the user-interface thread that may run long, such as printing or saving a
// schedule of a million rows. While it lives:
// - the busy cursor shows, as for any command;
// - after half a second a progress dialog owned by `owner`, over the middle of its window and
//   titled by the work, tells what is being done and how many of the rows are done, with a Cancel
//   button; work that ends sooner shows none;
// - every 10 ms the windows get to repaint and can be moved, but they take no input other than
//   the dialog's, so that no other command can start (no re-entry);
// - Cancel, Esc or closing the dialog asks the work to stop; so does closing a window, and the
//   close of the window that ends the program goes on once the work has stopped, while any other
//   window stays open.
// The work calls Step (or the RowProgress of Progress()) after each row and stops when it returns
// false. One LongWork runs at a time.
class LongWork {
public:
    LongWork(QWidget* owner, QString what, std::int64_t totalRows);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Tells the rows done so far; false once the work is to stop.
    bool Step(std::int64_t rowsDone);
    print::RowProgress Progress();
    bool Cancelled() const { return cancelled_; }

    // The progress dialog while it is shown; null before.
    QProgressDialog* Dialog() const;

    // How soon the dialog shows, and how often the windows get their events.
    static constexpr int kDialogAfterMilliseconds = 500;
    // Assistive technology asks the windows over the same event loop: a longer slice leaves its
    // questions waiting.
    static constexpr int kEventsEveryMilliseconds = 10;

private:
    class InputBlocker;

    void ShowDialog();
    void ShowRows(std::int64_t rowsDone);
    QString RowsText(std::int64_t rowsDone) const;
    void Cancel() { cancelled_ = true; }

    const BusyCursor busy_;
    QPointer<QWidget> owner_;
    QString what_;
    std::int64_t totalRows_;
    QElapsedTimer clock_;
    qint64 nextEvents_ = kEventsEveryMilliseconds;
    bool cancelled_ = false;
    std::unique_ptr<InputBlocker> blocker_;
    QPointer<QProgressDialog> dialog_;
};

}  // namespace tavrino::ui

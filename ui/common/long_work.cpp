#include "long_work.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLocale>
#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

namespace tavrino::ui {

namespace {

// A title bar's icon, buttons and margins, in lines of its font.
constexpr int kTitleBarLines = 8;

}  // namespace

// Keeps user input away from every window but the progress dialog while the work runs, and
// turns the close of a window into a request to stop.
class LongWork::InputBlocker final : public QObject {
public:
    explicit InputBlocker(LongWork& work) : work_(work) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                // Input reaches a window first and then its widgets: it is held back at the
                // widgets.
                return watched->isWidgetType() && !InDialog(watched);
            case QEvent::Shortcut:
                // Shortcuts reach actions and shortcut objects as well as widgets; the dialog's
                // own (Esc) is a child of it.
                return !InDialog(watched);
            case QEvent::Close:
                return Close(watched, event);
            default:
                return false;
        }
    }

private:
    bool InDialog(const QObject* watched) const {
        const QProgressDialog* dialog = work_.Dialog();
        for (const QObject* object = watched; object != nullptr && dialog != nullptr;
             object = object->parent()) {
            if (object == dialog) {
                return true;
            }
        }
        return false;
    }

    bool Close(QObject* watched, QEvent* event) {
        const auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow() || InDialog(watched)) {
            return false;
        }
        work_.Cancel();
        // The window whose close ends the program closes once the work has stopped; any other
        // stays open.
        if (window->testAttribute(Qt::WA_QuitOnClose)) {
            return false;
        }
        event->ignore();
        return true;
    }

    LongWork& work_;
};

LongWork::LongWork(QWidget* owner, QString what, std::int64_t totalRows)
    : owner_(owner),
      what_(std::move(what)),
      totalRows_(totalRows),
      blocker_(std::make_unique<InputBlocker>(*this)) {
    clock_.start();
}

LongWork::~LongWork() {
    delete dialog_;
}

bool LongWork::Step(std::int64_t rowsDone) {
    if (clock_.elapsed() < nextEvents_) {
        return !Cancelled();
    }
    ShowProgress(rowsDone);
    QCoreApplication::processEvents();
    if (dialog_ && dialog_->wasCanceled()) {
        Cancel();
    }
    nextEvents_ = clock_.elapsed() + kEventsEveryMilliseconds;
    return !Cancelled();
}

void LongWork::ShowProgress(std::int64_t rowsDone) {
    // A cancelled dialog is gone for good: progress would show it again.
    if (Cancelled()) {
        return;
    }
    if (!dialog_ && clock_.elapsed() >= kDialogAfterMilliseconds) {
        ShowDialog();
    }
    ShowRows(rowsDone);
    if (dialog_ && dialog_->wasCanceled()) {
        Cancel();
    }
}

void LongWork::RunOnWorker(const std::function<void(const WorkControl&)>& work) {
    std::atomic<double> done{0};
    std::atomic<bool> ended{false};
    std::exception_ptr failure;
    const WorkControl control{.stop = stop_.get_token(), .progress = [&done](double fraction) {
                                  done.store(fraction, std::memory_order_relaxed);
                              }};
    QObject waker;
    QTimer tick;
    tick.setInterval(kEventsEveryMilliseconds);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        ShowProgress(
            std::llround(done.load(std::memory_order_relaxed) * static_cast<double>(totalRows_)));
    });
    tick.start();
    std::thread worker([&] {
        try {
            work(control);
        } catch (...) {
            failure = std::current_exception();
        }
        ended.store(true);
        // Wakes this thread, which may be waiting for an event.
        QMetaObject::invokeMethod(
            &waker, [] {}, Qt::QueuedConnection);
    });
    // Not an event loop of its own: the program's quit, when its last window closes, ends event
    // loops, and this one has to go on until the worker has stopped.
    while (!ended.load()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

WorkControl LongWork::Control() {
    return {.stop = stop_.get_token(), .progress = [this](double fractionDone) {
                Step(std::llround(fractionDone * static_cast<double>(totalRows_)));
            }};
}

QProgressDialog* LongWork::Dialog() const {
    return dialog_;
}

void LongWork::ShowDialog() {
    dialog_ = new QProgressDialog(owner_);
    // Titled by the work, and its bar named so, for a screen reader as much as for the eye.
    dialog_->setWindowTitle(what_);
    auto* bar = new QProgressBar(dialog_);
    bar->setAccessibleName(what_);
    dialog_->setBar(bar);
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    // Rows beyond what an int holds are shown in thousandths.
    dialog_->setRange(0, 1000);
    QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [this] { Cancel(); });
    // Esc reaches the dialog as its shortcut or, where that is not in force, as a key that
    // rejects the dialog: either way it cancels.
    QObject::connect(dialog_, &QDialog::rejected, dialog_, [this] { Cancel(); });
    // Sized for the longest text it will show, so that it stays where it is put, and wide enough
    // for a title bar to show the title whole in its bolder font beside its icon and buttons.
    dialog_->setLabelText(RowsText(totalRows_));
    QFont titleFont = dialog_->font();
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    dialog_->setMinimumWidth(title.horizontalAdvance(what_) + kTitleBarLines * title.height());
    dialog_->show();
    // Over the middle of its window, wherever the window manager would have put it.
    if (owner_) {
        QRect frame = dialog_->frameGeometry();
        frame.moveCenter(owner_->window()->frameGeometry().center());
        dialog_->move(frame.topLeft());
    }
}

QString LongWork::RowsText(std::int64_t rowsDone) const {
    const QLocale locale = QLocale::system();
    return QStringLiteral("%1\n%2 of %3 lines")
        .arg(what_, locale.toString(static_cast<qlonglong>(rowsDone)),
             locale.toString(static_cast<qlonglong>(totalRows_)));
}

void LongWork::ShowRows(std::int64_t rowsDone) {
    if (!dialog_) {
        return;
    }
    dialog_->setLabelText(RowsText(rowsDone));
    if (totalRows_ > 0) {
        dialog_->setValue(
            static_cast<int>(std::min<std::int64_t>(rowsDone, totalRows_) * 1000 / totalRows_));
    }
}

print::PagePainter PaintedOnUserInterfaceThread(print::PagePainter paint) {
    return [paint = std::move(paint)](QPainter& painter, const QRectF& area) {
        QObject* application = QCoreApplication::instance();
        if (QThread::currentThread() == application->thread()) {
            paint(painter, area);
            return;
        }
        // The worker waits, so the painter is used by one thread at a time.
        std::exception_ptr failure;
        QMetaObject::invokeMethod(
            application,
            [&] {
                try {
                    paint(painter, area);
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure) {
            std::rethrow_exception(failure);
        }
    };
}

}  // namespace tavrino::ui

#include "schedule_window_host.h"

#include "amort_window.h"
#include "grid_procedures.h"
#include "print_commands.h"

namespace tavrino::ui {

struct ScheduleWindowHost::Impl {
    LoanState& state;
    std::function<void()> returnFocus;
    // Receives the window's signals; what the host receives ends with the host.
    QObject receiver;
    std::unique_ptr<AmortWindow> window;

    // The window, created on its first use.
    AmortWindow& Window() {
        if (!window) {
            Create();
        }
        return *window;
    }

    void Create() {
        window = std::make_unique<AmortWindow>();
        AmortWindow* created = window.get();
        QObject::connect(created, &AmortWindow::PrintTableClicked, &receiver,
                         [this, created] { PrintScheduleCommand(created, state); });
        QObject::connect(created, &AmortWindow::Cancelled, &receiver, [this] { returnFocus(); });
        QObject::connect(created, &AmortWindow::Closed, &receiver, [this] { Discard(); });
    }

    // The window is still inside its close handling: let it go once that is over, and hear no
    // more from it.
    void Discard() {
        AmortWindow* closed = window.release();
        QObject::disconnect(closed, nullptr, &receiver, nullptr);
        closed->deleteLater();
    }
};

ScheduleWindowHost::ScheduleWindowHost(LoanState& state, std::function<void()> returnFocus)
    : impl_(std::make_unique<Impl>(state, std::move(returnFocus))) {}

ScheduleWindowHost::~ScheduleWindowHost() = default;

void ScheduleWindowHost::InitGrid() {
    ui::InitGrid(impl_->Window().Grid());
}

void ScheduleWindowHost::FillGrid() {
    ui::FillGrid(impl_->Window().Grid(), impl_->state);
}

void ScheduleWindowHost::Show() {
    AmortWindow& window = impl_->Window();
    window.show();
    window.raise();
    window.activateWindow();
}

void ScheduleWindowHost::Hide() {
    if (impl_->window) {
        impl_->window->hide();
    }
}

QWidget* ScheduleWindowHost::Window() const {
    return impl_->window.get();
}

}  // namespace tavrino::ui

#include "schedule_window_host.h"

namespace tavrino::ui {

ScheduleWindowHost::ScheduleWindowHost(const LoanState& state, std::function<void()> returnFocus)
    : state_(state), returnFocus_(std::move(returnFocus)) {}

ScheduleWindowHost::~ScheduleWindowHost() {
    delete window_;
}

frmAmort& ScheduleWindowHost::Window() {
    if (!window_) {
        window_ = new frmAmort(state_);
        connect(window_, &frmAmort::cancelled, this, [this] { returnFocus_(); });
        connect(window_, &frmAmort::closed, this, [this] {
            // The window is still inside its close handling: it goes once that is over, and is
            // heard from no more.
            disconnect(window_, nullptr, this, nullptr);
            window_ = nullptr;
        });
        emit windowCreated(window_);
    }
    return *window_;
}

void ScheduleWindowHost::Show() {
    Window().BringToFront();
}

void ScheduleWindowHost::Hide() {
    if (window_) {
        window_->hide();
    }
}

}  // namespace tavrino::ui

#include "schedule_window_host.h"

#include <QWidget>

namespace tavrino::ui {

// A placeholder until the schedule window and its grid exist.
struct ScheduleWindowHost::Impl {
    LoanState& state;
    std::function<void()> returnFocus;
    QWidget window;
};

ScheduleWindowHost::ScheduleWindowHost(LoanState& state, std::function<void()> returnFocus)
    : impl_(std::make_unique<Impl>(state, std::move(returnFocus))) {
    impl_->window.setWindowTitle("Amortization Table");
}

ScheduleWindowHost::~ScheduleWindowHost() = default;

void ScheduleWindowHost::InitGrid() {}

void ScheduleWindowHost::FillGrid() {}

void ScheduleWindowHost::Show() {
    impl_->window.show();
    impl_->window.activateWindow();
}

void ScheduleWindowHost::Hide() { impl_->window.hide(); }

}  // namespace tavrino::ui

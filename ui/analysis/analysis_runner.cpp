#include "analysis_runner.h"

#include <QtConcurrent/QtConcurrentRun>

#include "loan_error.h"

namespace tavrino::ui {

namespace {

// Steps of the progress a worker reports.
constexpr int kProgressSteps = 1000;

}  // namespace

AnalysisRunner::~AnalysisRunner() {
    // The worker works on copies only: it may finish on its own once stopped.
    Stop();
}

void AnalysisRunner::Start(const LoanState& loan, const AnalysisInputs& inputs,
                           const std::optional<LoanCosts>& costs) {
    Stop();
    if (loan.n <= kDirectPeriods) {
        try {
            Report({std::make_shared<const AnalysisResult>(Analysed(loan, inputs, costs)), {}});
        } catch (const LoanError& error) {
            Report({nullptr, QString::fromStdString(error.what())});
        }
        return;
    }

    watcher_ = new QFutureWatcher<Outcome>(this);
    QFutureWatcher<Outcome>* watcher = watcher_;
    connect(watcher, &QFutureWatcherBase::progressValueChanged, this,
            [this](int value) { emit progressed(static_cast<double>(value) / kProgressSteps); });
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher_ = nullptr;
        watcher->deleteLater();
        // A stopped analysis has no result.
        if (watcher->future().resultCount() > 0) {
            Report(watcher->result());
        }
    });
    watcher->setFuture(QtConcurrent::run(
        [](QPromise<Outcome>& promise, const LoanState& copy, const AnalysisInputs& inputs,
           const std::optional<LoanCosts>& costs, std::stop_token stop) {
            promise.setProgressRange(0, kProgressSteps);
            const WorkControl control{
                .stop = stop, .progress = [&promise](double fraction) {
                    promise.setProgressValue(static_cast<int>(fraction * kProgressSteps));
                }};
            try {
                promise.addResult(Outcome{
                    std::make_shared<const AnalysisResult>(Analysed(copy, inputs, costs, control)),
                    {}});
            } catch (const LoanError& error) {
                promise.addResult(Outcome{nullptr, QString::fromStdString(error.what())});
            } catch (const WorkStopped&) {
            }
        },
        loan, inputs, costs, stop_.get_token()));
    emit started();
}

void AnalysisRunner::Report(const Outcome& outcome) {
    if (outcome.result) {
        emit finished(outcome.result);
    } else {
        emit failed(outcome.error);
    }
}

void AnalysisRunner::Stop() {
    stop_.request_stop();
    stop_ = std::stop_source();
    if (watcher_) {
        // Its end is of no interest any more.
        watcher_->disconnect(this);
        watcher_->deleteLater();
        watcher_ = nullptr;
    }
}

}  // namespace tavrino::ui

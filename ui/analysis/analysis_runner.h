#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

#include "analysis_inputs.h"
#include "analysis_result.h"
#include "loan_state.h"

namespace tavrino::ui {

// Works out the analyses of a window, the newest only. A short loan is analysed at once on the
// calling thread (a 30-year mortgage takes tens of microseconds); a long one on a worker thread, so
// that the window never waits for it. A new start stops the analysis still running, and the result
// of an analysis that was stopped or overtaken is never reported.
class AnalysisRunner final : public QObject {
    Q_OBJECT

public:
    // Loans of up to this many periods are analysed on the calling thread: a few milliseconds.
    static constexpr std::int32_t kDirectPeriods = 100'000;

    using QObject::QObject;
    ~AnalysisRunner() override;

    // Analyses a copy of the loan with the inputs and costs: reports finished or failed before it
    // returns for a short loan, later for a long one (and started at once).
    void Start(const LoanState& loan, const AnalysisInputs& inputs,
               const std::optional<LoanCosts>& costs);

    // Stops the analysis running, if any: nothing more is reported of it.
    void Stop();

    // True while a worker thread works for the newest start.
    bool Running() const { return watcher_ != nullptr; }

signals:
    void started();
    void progressed(double fractionDone);
    void finished(std::shared_ptr<const AnalysisResult> result);
    // The loan cannot be analysed; the message says why, in words for the user.
    void failed(const QString& message);

private:
    struct Outcome {
        std::shared_ptr<const AnalysisResult> result;  // or none, and
        QString error;                                 // what went wrong
    };

    void Report(const Outcome& outcome);

    std::stop_source stop_;
    QFutureWatcher<Outcome>* watcher_ = nullptr;
};

}  // namespace tavrino::ui

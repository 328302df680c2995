#pragma once

#include <exception>
#include <functional>
#include <stop_token>

namespace tavrino {

// Lets a long build run on a worker thread: it reports how far it has come and stops when asked.
// Both are looked at every few tens of thousands of periods, so a stop takes effect within a
// millisecond or so.
struct BuildControl {
    std::stop_token stop;  // once a stop is requested the build throws AnalysisStopped
    std::function<void(double fractionDone)> progress;  // called on the building thread
};

// Thrown by a build that was asked to stop. Not a LoanError: nothing is wrong with the loan, so
// there is nothing to tell the user.
class AnalysisStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the analysis was stopped"; }
};

}  // namespace tavrino

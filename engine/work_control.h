#pragma once

#include <exception>
#include <functional>
#include <stop_token>

namespace tavrino {

// Thrown by long work that was asked to stop. Not a LoanError: nothing is wrong, so there is
// nothing to tell the user; a file the work was writing is not left.
class WorkStopped : public std::exception {
public:
    const char* what() const noexcept override { return "the work was stopped"; }
};

// Lets long work (an analysis built, a report printed, a file written) tell how far it has come
// and stop when asked, on whichever thread it runs. The work steps it every so often: every few
// tens of thousands of periods of a build, at every line of a report or row of a file.
struct WorkControl {
    std::stop_token stop;  // once a stop is requested the next step throws WorkStopped
    std::function<void(double fractionDone)> progress;  // called on the working thread

    // Tells the progress how far the work has come, then throws WorkStopped if it is to stop.
    void Step(double fractionDone) const {
        if (progress) {
            progress(fractionDone);
        }
        if (stop.stop_requested()) {
            throw WorkStopped();
        }
    }

    // The control of a part of the work that makes up `share` of it from `start` on: the part's
    // fractions told as fractions of the whole.
    WorkControl Part(double start, double share) const {
        WorkControl part{.stop = stop, .progress = {}};
        if (progress) {
            part.progress = [whole = progress, start, share](double fraction) {
                whole(start + share * fraction);
            };
        }
        return part;
    }
};

}  // namespace tavrino

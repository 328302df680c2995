#pragma once

#include <stdexcept>

namespace tavrino {

// The one failure type of the engine: a solve without an answer, a schedule that cannot be built,
// a number that does not fit where it must go. Commands catch it and report it to the user.
class LoanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the user is told when a loan has no solution, in the window and on the command line alike.
inline constexpr char kNotCalculated[] = "The result could not be calculated";

}  // namespace tavrino

#pragma once

#include <string_view>

namespace tavrino::cli {

// The exit status of a command.
enum ExitStatus : int {
    kDone = 0,         // solved; help or version shown; a batch read and written whole
    kNoSolution = 1,   // the loan has no solution
    kBadInput = 2,     // bad usage, an option or a value that cannot be used, an unreadable input
    kCannotWrite = 3,  // an output file or standard output cannot be written
};

// Writes "tavrino: " and the message on standard error and returns the status.
int Fail(ExitStatus status, std::string_view message);

}  // namespace tavrino::cli

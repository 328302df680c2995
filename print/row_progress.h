#pragma once

#include <cstdint>
#include <functional>

namespace tavrino::print {

// Told how many rows a long piece of work has written so far (rows of a CSV file, lines of a
// report), after each one. Returning false stops the work; a file it was writing is not left.
using RowProgress = std::function<bool(std::int64_t rowsDone)>;

}  // namespace tavrino::print

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tavrino::print {

// A line laid out by hand: each text at its column, blanks between. The expected lines of the
// report tests are built this way, apart from the line model under test.
inline std::string LineAt(const std::vector<std::pair<int, std::string>>& items) {
    std::string line;
    for (const auto& [column, text] : items) {
        line.resize(static_cast<std::size_t>(column), ' ');
        line += text;
    }
    return line;
}

}  // namespace tavrino::print

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tavrino::ui {

// The rows of a lazy table model worked out lately, kept so that each is worked out once while
// a view asks for its cells one by one, row after row for painting and column after column for
// sizing. More rows are kept than a screen shows.
template <class Row>
class RecentRows {
public:
    // The row with the given number, worked out by `workOut(number)` unless kept.
    template <class WorkOut>
    const Row& Get(std::int64_t number, WorkOut workOut) {
        std::optional<std::pair<std::int64_t, Row>>& slot =
            slots_[static_cast<std::size_t>(number) % kSlots];
        if (!slot || slot->first != number) {
            slot.emplace(number, workOut(number));
            ++workedOut_;
        }
        return slot->second;
    }

    void Clear() {
        slots_.fill(std::nullopt);
        workedOut_ = 0;
    }

    // How many rows have been worked out since the last Clear().
    std::int64_t WorkedOut() const { return workedOut_; }

private:
    static constexpr std::size_t kSlots = 256;

    std::array<std::optional<std::pair<std::int64_t, Row>>, kSlots> slots_;
    std::int64_t workedOut_ = 0;
};

}  // namespace tavrino::ui

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tavrino {

// Text of exactly Width characters: a shorter text is filled with blanks on the right, a longer
// one is cut. Readers always get the full width, trailing blanks included.
template <std::size_t Width>
class FixedText {
public:
    constexpr FixedText() { chars_.fill(' '); }
    constexpr explicit FixedText(std::string_view text) { Assign(text); }

    constexpr FixedText& operator=(std::string_view text) {
        Assign(text);
        return *this;
    }

    constexpr std::string_view View() const { return {chars_.data(), Width}; }
    std::string Str() const { return std::string(View()); }

    friend constexpr bool operator==(const FixedText&, const FixedText&) = default;

private:
    constexpr void Assign(std::string_view text) {
        const std::size_t kept = std::min(text.size(), Width);
        std::copy_n(text.begin(), kept, chars_.begin());
        std::fill(chars_.begin() + kept, chars_.end(), ' ');
    }

    std::array<char, Width> chars_{};
};

}  // namespace tavrino

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrino {

// The five loan quantities.
enum class Quantity { PV, Payment, Rate, Periods, FV };
inline constexpr Quantity kQuantities[] = {Quantity::PV, Quantity::Payment, Quantity::Rate,
                                           Quantity::Periods, Quantity::FV};

// A word that names a value where a loan is read and written as text outside the windows: the
// command line's options and batch columns, and loan files. One list of words for all of them, so
// that a word means the same everywhere.
template <typename Value>
struct Keyword {
    Value value;
    std::string_view word;
};

inline constexpr std::array<Keyword<Quantity>, 5> kQuantityKeywords = {{
    {Quantity::PV, "pv"},
    {Quantity::Payment, "payment"},
    {Quantity::Rate, "rate"},
    {Quantity::Periods, "periods"},
    {Quantity::FV, "fv"},
}};
// The loan's terms beside its quantities. "solve" names the quantity to solve, on the command
// line only: a loan file keeps the quantity solved last, as "solved".
enum class Term { Frequency, Timing, Solve };
inline constexpr std::array<Keyword<Term>, 3> kTermKeywords = {{
    {Term::Frequency, "frequency"},
    {Term::Timing, "timing"},
    {Term::Solve, "solve"},
}};
// By payments per year, in the order of the window's frequency options.
inline constexpr std::array<Keyword<std::int16_t>, 3> kFrequencyKeywords = {
    {{52, "weekly"}, {26, "biweekly"}, {12, "monthly"}}};
// By whether payments are up front.
inline constexpr std::array<Keyword<bool>, 2> kTimingKeywords = {
    {{false, "arrears"}, {true, "upfront"}}};

// The word for `value`; empty when the list has none.
template <typename Value, std::size_t Count>
constexpr std::string_view WordOf(const std::array<Keyword<Value>, Count>& keywords, Value value) {
    for (const Keyword<Value>& keyword : keywords) {
        if (keyword.value == value) {
            return keyword.word;
        }
    }
    return {};
}

// The value `word` names; none when it names none of the list.
template <typename Value, std::size_t Count>
constexpr std::optional<Value> ValueNamed(const std::array<Keyword<Value>, Count>& keywords,
                                          std::string_view word) {
    for (const Keyword<Value>& keyword : keywords) {
        if (keyword.word == word) {
            return keyword.value;
        }
    }
    return std::nullopt;
}

// The words of the list in order, joined by ", ": what a message offers in place of a wrong word.
template <typename Value, std::size_t Count>
std::string WordList(const std::array<Keyword<Value>, Count>& keywords) {
    std::string words;
    for (const Keyword<Value>& keyword : keywords) {
        words += (words.empty() ? "" : ", ") + std::string(keyword.word);
    }
    return words;
}

}  // namespace tavrino

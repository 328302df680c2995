#include "command_numbers.h"

#include <charconv>
#include <cmath>

namespace tavrino::cli {

namespace {

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

}  // namespace

double ParseNumber(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw InputError(Quoted(text) + " is beyond the range of numbers");
    }
    // from_chars also reads "inf" and "nan", which are no amounts.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        throw InputError(Quoted(text) + " is not a number");
    }
    return value;
}

std::int32_t ParseWholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw InputError(Quoted(text) + " is beyond the 32-bit range");
    }
    if (error != std::errc() || end != text.data() + text.size()) {
        throw InputError(Quoted(text) + " is not a whole number");
    }
    return value;
}

}  // namespace tavrino::cli

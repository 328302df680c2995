#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavrino::cli {

// Input that cannot be used: a text that is no value of its option or column, or a loan that
// leaves open what to solve. The message names no option or column; whoever read the text adds
// the one it came from.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Numbers of the command line and of batch files, the same under any regional settings: "." as
// the decimal point, no grouping, an exponent allowed (1e5, 2.5E-3), a leading "-" allowed.

// The double nearest to the text. Fails with InputError for a text that is not a finite number:
// `"12a" is not a number`.
double ParseNumber(std::string_view text);

// A whole number in the 32-bit range. Fails with InputError otherwise.
std::int32_t ParseWholeNumber(std::string_view text);

}  // namespace tavrino::cli

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrino {

// The separators of number text; the windows pass the user's regional settings.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
};

// Format pictures: "#" is a digit shown only where the number has one, "0" a digit always shown,
// "," groups the whole part by thousands, "." places the decimal separator.
inline constexpr std::string_view MoneyPicture = "#,###.00";
inline constexpr std::string_view CountPicture = "#";
inline constexpr std::string_view RatePicture = "#.000";

// Numbers are rounded as a person checking by hand would: from the value's 15-significant-digit
// decimal form, ties away from zero (2.675 gives 2.68). A value that rounds to zero has no sign.

// The value rounded to `decimals` places, as a plain number: no grouping, no trailing zeros.
std::string RoundedText(double value, int decimals, const NumberFormat& format = {});

// The value written through one of the pictures above.
std::string PictureText(double value, std::string_view picture, const NumberFormat& format = {});

// The shortest text that TextToDouble reads back as the same double: no grouping, the format's
// decimal separator, and plain digits from 1e-7 up to 1e21 (100000, not 1e+05), an exponent
// beyond. A number as a person could have typed it.
std::string ShortestText(double value, const NumberFormat& format = {});

// ShortestText with "." as the decimal separator, appended to `out`: the numbers of files and the
// command line, written without a string of their own.
void AppendShortestText(std::string& out, double value);

// True for a text that denotes a finite number: blanks around it, a leading "+" or "-", group
// separators in their proper places, a fraction and an exponent (1e5) are allowed.
bool IsNumericText(std::string_view text, const NumberFormat& format = {});

// The double nearest to the number a numeric text denotes. Fails with LoanError for a text that is
// not numeric.
double TextToDouble(std::string_view text, const NumberFormat& format = {});

// The number a numeric text denotes, rounded to a whole number. Fails with LoanError for a text
// that is not numeric or a number outside the 32-bit range.
std::int32_t TextToLong(std::string_view text, const NumberFormat& format = {});

// The largest whole number not above x. Fails with LoanError outside the 32-bit range.
std::int32_t WholePart(double x);

}  // namespace tavrino

#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "loan_error.h"

namespace tavrino {

namespace {

// |value| × 10^decimals rounded to a whole number, as its decimal digits.
struct RoundedDecimal {
    bool negative = false;
    std::string digits;  // no leading zeros; empty for zero
    int decimals = 0;

    std::string Whole() const {
        const auto size = static_cast<int>(digits.size());
        return size > decimals ? digits.substr(0, size - decimals) : std::string();
    }

    std::string Fraction() const {
        const auto size = static_cast<int>(digits.size());
        if (size >= decimals) {
            return digits.substr(size - decimals);
        }
        return std::string(decimals - size, '0') + digits;
    }
};

void AddOne(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

constexpr int kSignificantDigits = 15;

// Rounds from the value's 15-significant-digit decimal form, so that the binary representation
// error never decides a tie: 2.675 is stored as 2.67499999999999982… but rounds to 2.68.
RoundedDecimal RoundDecimal(double value, int decimals) {
    if (!std::isfinite(value)) {
        throw LoanError("not a finite number");
    }
    RoundedDecimal result;
    result.decimals = decimals;
    if (value == 0) {
        return result;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value),
                                       std::chars_format::scientific, kSignificantDigits - 1);
    // text is "d.ddddddddddddddde±x": fifteen digits, then the decimal exponent of the first.
    std::string mantissa(1, text[0]);
    mantissa.append(text + 2, text + 1 + kSignificantDigits);
    const char* exponentText = text + 2 + kSignificantDigits;
    if (*exponentText == '+') {
        ++exponentText;
    }
    int exponent = 0;
    std::from_chars(exponentText, written.ptr, exponent);
    // At the top of the double range the 15-digit form can round beyond it; the largest
    // 15-digit number within the range stands for those values so that their text reads back.
    constexpr std::string_view kLargestInRange = "179769313486231";
    if (exponent == 308 && mantissa > kLargestInRange) {
        mantissa = kLargestInRange;
    }

    // Digits whose place is at least -decimals stay; the first digit dropped decides the rounding.
    const int kept = exponent + 1 + decimals;
    if (kept < 0) {
        return result;
    }
    if (kept >= kSignificantDigits) {
        result.digits = mantissa + std::string(kept - kSignificantDigits, '0');
    } else {
        result.digits = mantissa.substr(0, kept);
        if (mantissa[kept] >= '5') {
            AddOne(result.digits);
        }
    }
    result.negative = value < 0 && !result.digits.empty();
    return result;
}

struct Picture {
    bool grouped = false;
    bool hasPoint = false;
    int decimals = 0;
};

Picture ParsePicture(std::string_view picture) {
    Picture result;
    const auto point = picture.find('.');
    result.grouped = picture.substr(0, point).find(',') != std::string_view::npos;
    if (point != std::string_view::npos) {
        result.hasPoint = true;
        const auto fraction = picture.substr(point + 1);
        result.decimals = static_cast<int>(std::count(fraction.begin(), fraction.end(), '0'));
    }
    return result;
}

std::string Grouped(const std::string& whole, const std::string& separator) {
    std::string result;
    const auto size = whole.size();
    for (std::size_t k = 0; k < size; ++k) {
        if (k > 0 && (size - k) % 3 == 0) {
            result += separator;
        }
        result += whole[k];
    }
    return result;
}

// Reads a number in the user's terms; nothing when the text is not one.
class NumberReader {
public:
    NumberReader(std::string_view text, const NumberFormat& format)
        : text_(text), format_(format) {}

    std::optional<double> Read() {
        SkipBlanks();
        const bool negative = AcceptSign();
        if (!ReadWholePart()) {
            return std::nullopt;
        }
        if (Accept(format_.decimalSeparator)) {
            fraction_ = Digits();
        }
        if (whole_.empty() && fraction_.empty()) {
            return std::nullopt;
        }
        if (!ReadExponent()) {
            return std::nullopt;
        }
        SkipBlanks();
        if (!text_.empty()) {
            return std::nullopt;
        }
        return Convert(negative);
    }

private:
    bool Accept(std::string_view token) {
        if (!token.empty() && text_.starts_with(token)) {
            text_.remove_prefix(token.size());
            return true;
        }
        return false;
    }

    // True for a minus sign; a plus sign is read and changes nothing.
    bool AcceptSign() {
        if (Accept("-")) {
            return true;
        }
        Accept("+");
        return false;
    }

    void SkipBlanks() {
        while (!text_.empty() && (text_.front() == ' ' || text_.front() == '\t')) {
            text_.remove_prefix(1);
        }
    }

    std::string Digits() {
        std::size_t count = 0;
        while (count < text_.size() && text_[count] >= '0' && text_[count] <= '9') {
            ++count;
        }
        std::string digits(text_.substr(0, count));
        text_.remove_prefix(count);
        return digits;
    }

    // Digits, in groups of three after a first group of one to three where separators are used.
    bool ReadWholePart() {
        whole_ = Digits();
        const std::string& separator = format_.groupSeparator;
        if (separator.empty() || separator == format_.decimalSeparator ||
            !text_.starts_with(separator)) {
            return true;
        }
        if (whole_.empty() || whole_.size() > 3) {
            return false;
        }
        while (Accept(separator)) {
            const std::string group = Digits();
            if (group.size() != 3) {
                return false;
            }
            whole_ += group;
        }
        return true;
    }

    bool ReadExponent() {
        if (!Accept("e") && !Accept("E")) {
            return true;
        }
        const bool negative = AcceptSign();
        const std::string digits = Digits();
        if (digits.empty()) {
            return false;
        }
        // Beyond a billion the exponent only decides between zero and overflow.
        constexpr long long kLimit = 1'000'000'000;
        long long exponent = 0;
        for (const char digit : digits) {
            exponent = std::min(kLimit, exponent * 10 + (digit - '0'));
        }
        exponent_ = negative ? -exponent : exponent;
        return true;
    }

    // Decimal exponent of the first significant digit; nothing for zero.
    std::optional<long long> Magnitude() const {
        const auto first = whole_.find_first_not_of('0');
        if (first != std::string::npos) {
            return static_cast<long long>(whole_.size() - first) - 1 + exponent_;
        }
        const auto inFraction = fraction_.find_first_not_of('0');
        if (inFraction != std::string::npos) {
            return -static_cast<long long>(inFraction) - 1 + exponent_;
        }
        return std::nullopt;
    }

    std::optional<double> Convert(bool negative) const {
        const std::string canonical =
            (whole_.empty() ? "0" : whole_) + "." + fraction_ + "e" + std::to_string(exponent_);
        double value = 0;
        const auto [end, error] =
            std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
        if (error == std::errc::result_out_of_range) {
            // Too small to tell from zero: the nearest double is zero. Too large: no double.
            const auto magnitude = Magnitude();
            if (magnitude && *magnitude >= 0) {
                return std::nullopt;
            }
            value = 0;
        } else if (error != std::errc() || end != canonical.data() + canonical.size()) {
            return std::nullopt;
        }
        return negative ? -value : value;
    }

    std::string_view text_;
    const NumberFormat& format_;
    std::string whole_;
    std::string fraction_;
    long long exponent_ = 0;
};

std::optional<double> ReadNumber(std::string_view text, const NumberFormat& format) {
    return NumberReader(text, format).Read();
}

}  // namespace

std::string RoundedText(double value, int decimals, const NumberFormat& format) {
    const RoundedDecimal rounded = RoundDecimal(value, decimals);
    std::string whole = rounded.Whole();
    std::string fraction = rounded.Fraction();
    fraction.erase(fraction.find_last_not_of('0') + 1);

    std::string text = rounded.negative ? "-" : "";
    text += whole.empty() ? "0" : whole;
    if (!fraction.empty()) {
        text += format.decimalSeparator + fraction;
    }
    return text;
}

std::string PictureText(double value, std::string_view picture, const NumberFormat& format) {
    const Picture layout = ParsePicture(picture);
    const RoundedDecimal rounded = RoundDecimal(value, layout.decimals);
    const std::string whole = rounded.Whole();

    std::string text = rounded.negative ? "-" : "";
    text += layout.grouped ? Grouped(whole, format.groupSeparator) : whole;
    if (layout.hasPoint) {
        text += format.decimalSeparator + rounded.Fraction();
    }
    return text;
}

std::string ShortestText(double value, const NumberFormat& format) {
    std::string shortest;
    AppendShortestText(shortest, value);
    if (const auto point = shortest.find('.'); point != std::string::npos) {
        shortest.replace(point, 1, format.decimalSeparator);
    }
    return shortest;
}

void AppendShortestText(std::string& out, double value) {
    const double size = std::fabs(value);
    const bool plain = size == 0 || (size >= 1e-7 && size < 1e21);
    // The longest plain text, of 1e-7 at full precision, takes some 30 characters.
    char text[64];
    out.append(text, std::to_chars(text, text + sizeof text, value,
                                   plain ? std::chars_format::fixed : std::chars_format::scientific)
                         .ptr);
}

bool IsNumericText(std::string_view text, const NumberFormat& format) {
    return ReadNumber(text, format).has_value();
}

double TextToDouble(std::string_view text, const NumberFormat& format) {
    const auto value = ReadNumber(text, format);
    if (!value) {
        throw LoanError("not a number");
    }
    return *value;
}

std::int32_t TextToLong(std::string_view text, const NumberFormat& format) {
    const RoundedDecimal rounded = RoundDecimal(TextToDouble(text, format), 0);
    // Ten digits at most fit; more would only lose the comparison below to rounding.
    if (rounded.digits.size() > 10) {
        throw LoanError("number out of range");
    }
    long long value = 0;
    std::from_chars(rounded.digits.data(), rounded.digits.data() + rounded.digits.size(), value);
    if (rounded.negative) {
        value = -value;
    }
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw LoanError("number out of range");
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t WholePart(double x) {
    const double whole = std::floor(x);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() &&
          whole <= std::numeric_limits<std::int32_t>::max())) {
        throw LoanError("number out of range");
    }
    return static_cast<std::int32_t>(whole);
}

}  // namespace tavrino

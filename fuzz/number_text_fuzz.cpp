// Fuzzes the reading and writing of number text: every text accepted as numeric converts, and
// every text written reads back as the value it stands for.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "loan_error.h"
#include "number_text.h"

namespace {

using namespace tavrino;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const NumberFormat kFormats[] = {
    {".", ","},
    {",", "."},
    {",", "\u202f"},
    {".", ""},
};

// A written number reads back: numeric, and its own rounded text once read.
void CheckWritten(double value, const NumberFormat& format) {
    for (const int decimals : {0, 2, 3}) {
        const std::string text = RoundedText(value, decimals, format);
        Require(IsNumericText(text, format));
        const double back = TextToDouble(text, format);
        Require(RoundedText(back, decimals, format) == text);
        Require(std::fabs(back - value) <=
                0.5 * std::pow(10.0, -decimals) + 1e-14 * std::fabs(value));
    }
    const struct {
        std::string_view picture;
        double step;
    } pictures[] = {{MoneyPicture, 0.01}, {RatePicture, 0.001}};
    for (const auto& [picture, step] : pictures) {
        const std::string text = PictureText(value, picture, format);
        Require(IsNumericText(text, format));
        const double back = TextToDouble(text, format);
        Require(std::fabs(back - value) <= step / 2 + 1e-14 * std::fabs(value));
    }
}

void CheckRead(std::string_view text, const NumberFormat& format) {
    if (!IsNumericText(text, format)) {
        try {
            TextToDouble(text, format);
            Require(false);
        } catch (const LoanError&) {
        }
        return;
    }
    const double value = TextToDouble(text, format);
    Require(std::isfinite(value));
    try {
        const std::int32_t whole = TextToLong(text, format);
        Require(std::fabs(whole - value) <= 0.5 + 1e-9 * std::fabs(value));
    } catch (const LoanError&) {
        Require(std::fabs(value) >= 2147483647.5 - 1e-6);
    }
    CheckWritten(value, format);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const NumberFormat& format = kFormats[data[0] % std::size(kFormats)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckRead(text, format);
    if (text.size() == sizeof(double)) {
        double value;
        std::memcpy(&value, text.data(), sizeof value);
        if (std::isfinite(value)) {
            CheckWritten(value, format);
        }
    }
    return 0;
}

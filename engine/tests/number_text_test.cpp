#include "number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "loan_error.h"

namespace tavrino {
namespace {

const NumberFormat kGerman{.decimalSeparator = ",", .groupSeparator = "."};

struct RoundedCase {
    double value;
    int decimals;
    std::string text;
};

TEST(RoundedText, WritesThePlainRoundedNumber) {
    const RoundedCase cases[] = {
        {1199.1012, 2, "1199.1"},
        {1200, 2, "1200"},
        {0.456, 2, "0.46"},
        {-250000.004, 2, "-250000"},
        {1234567.891, 2, "1234567.89"},
        {360, 0, "360"},
        {7.12546, 3, "7.125"},
        {6.9999997, 3, "7"},
        // Ties go away from zero, judged on the 15-digit form and not on the binary value.
        {2.675, 2, "2.68"},
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {0.5, 0, "1"},
        {-2.5, 0, "-3"},
        // Never more than 15 significant digits: no representation error shows.
        {1199.1 - 1e-13, 2, "1199.1"},
        {0.1 + 0.2, 3, "0.3"},
        {123456789012345.67, 2, "123456789012346"},
        {599.5505251527524, 2, "599.55"},
        {999.999, 2, "1000"},
        // A value that rounds to zero carries no sign.
        {-0.004, 2, "0"},
        {-0.0, 2, "0"},
        {0.0004, 3, "0"},
        {1e20, 2, "100000000000000000000"},
        {1.5e-7, 3, "0"},
        {-2147483648.0, 0, "-2147483648"},
        // The 15-digit form of the largest double would round beyond the range of doubles.
        {-1.7976931348623157e308, 0, "-179769313486231" + std::string(294, '0')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundedText(c.value, c.decimals), c.text) << c.value << " to " << c.decimals;
    }
}

TEST(RoundedText, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(RoundedText(1234.5, 2, kGerman), "1234,5");
    EXPECT_EQ(RoundedText(1234, 2, kGerman), "1234");
}

struct PictureCase {
    double value;
    std::string_view picture;
    const char* text;
};

TEST(PictureText, WritesThroughThePictures) {
    const PictureCase cases[] = {
        {1234567.891, MoneyPicture, "1,234,567.89"},
        {215838.18905499, MoneyPicture, "215,838.19"},
        {665.3, MoneyPicture, "665.30"},
        {999.999, MoneyPicture, "1,000.00"},
        {0.5, MoneyPicture, ".50"},
        {0, MoneyPicture, ".00"},
        {-880, MoneyPicture, "-880.00"},
        {-1234.5, MoneyPicture, "-1,234.50"},
        {100, MoneyPicture, "100.00"},
        {100000, MoneyPicture, "100,000.00"},
        {-0.004, MoneyPicture, ".00"},
        {-0.5, MoneyPicture, "-.50"},
        {2.675, MoneyPicture, "2.68"},
        {360, CountPicture, "360"},
        {1000, CountPicture, "1000"},
        {0, CountPicture, ""},
        {-12, CountPicture, "-12"},
        {2147483647, CountPicture, "2147483647"},
        {7.125, RatePicture, "7.125"},
        {6.5, RatePicture, "6.500"},
        {0.25, RatePicture, ".250"},
        {0, RatePicture, ".000"},
        {1234.5, RatePicture, "1234.500"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureText(c.value, c.picture), c.text) << c.value << " through " << c.picture;
    }
}

TEST(PictureText, UsesTheGivenSeparators) {
    EXPECT_EQ(PictureText(1234567.891, MoneyPicture, kGerman), "1.234.567,89");
    EXPECT_EQ(PictureText(0.25, RatePicture, kGerman), ",250");
    const NumberFormat french{.decimalSeparator = ",", .groupSeparator = "\u202f"};
    EXPECT_EQ(PictureText(1234.5, MoneyPicture, french), "1\u202f234,50");
}

TEST(NumberText, RefusesValuesThatAreNotFinite) {
    EXPECT_THROW(RoundedText(std::numeric_limits<double>::infinity(), 2), LoanError);
    EXPECT_THROW(PictureText(std::nan(""), MoneyPicture), LoanError);
}

TEST(IsNumericText, AcceptsNumbersInTheirUsualForms) {
    for (const char* text :
         {"-3.5", ".5", "0", "0.00", "5.", "+5", "  12  ", "\t7\t", "1,234.5", "12,345,678",
          "-1,000", "1e5", "1E-3", "2.5e+2", "-.5e1", "0001", "1e-400", "599.55", "1199.1"}) {
        EXPECT_TRUE(IsNumericText(text)) << '"' << text << '"';
    }
}

TEST(IsNumericText, RejectsEverythingElse) {
    for (const char* text :
         {"abc",  "12a",   "",      " ",    ".",        "-",     "+",           "--1",
          "+-1",  "1 2",   "1.2.3", "1,23", "1234,567", ",123",  "1,2345",      "1,234,56",
          "12,",  "1e",    "e5",    "1e+",  "nan",      "NaN",   "inf",         "-Infinity",
          "0x1A", "1e400", "1.5.",  "$5",   "5%",       "1_000", "\u0661\u0662"}) {
        EXPECT_FALSE(IsNumericText(text)) << '"' << text << '"';
    }
}

TEST(IsNumericText, FollowsTheGivenSeparators) {
    EXPECT_TRUE(IsNumericText("1.234,56", kGerman));
    EXPECT_TRUE(IsNumericText("-0,5", kGerman));
    EXPECT_FALSE(IsNumericText("1.5", kGerman));
    EXPECT_FALSE(IsNumericText("1,234.56", kGerman));
}

TEST(TextToDouble, GivesTheNearestDouble) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"-3.5", -3.5},
        {".5", 0.5},
        {"0.1", 0.1},
        {" +1,234.5 ", 1234.5},
        {"1e5", 100000},
        {"599.55", 599.55},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e-400", 0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToDouble(c.text), c.value) << c.text;
    }
    EXPECT_EQ(TextToDouble("1.234,56", kGerman), 1234.56);
    EXPECT_THROW(TextToDouble("abc"), LoanError);
}

// The text a loan file's figure is shown in, as if typed: it reads back to every bit.
TEST(ShortestText, ReadsBackAsTheSameDouble) {
    const struct {
        double value;
        const char* text;
        const char* german;
    } cases[] = {
        {0, "0", "0"},
        {100000, "100000", "100000"},
        {-1234.5, "-1234.5", "-1234,5"},
        {599.5505251527569, "599.5505251527569", "599,5505251527569"},
        {0.1 + 0.2, "0.30000000000000004", "0,30000000000000004"},
        {1e-7, "0.0000001", "0,0000001"},
        {1e-8, "1e-08", "1e-08"},
        {9.999999999999999e20, "999999999999999868928", "999999999999999868928"},
        {1e21, "1e+21", "1e+21"},
        {4.9e-324, "5e-324", "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308", "1,7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.text);
        EXPECT_EQ(ShortestText(c.value, kGerman), c.german);
        EXPECT_EQ(TextToDouble(ShortestText(c.value)), c.value) << c.text;
        EXPECT_EQ(TextToDouble(ShortestText(c.value, kGerman), kGerman), c.value) << c.german;
    }
}

TEST(TextToLong, RoundsToTheNearestWholeNumber) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"2.7", 3},
        {"360", 360},
        {"2.5", 3},
        {"-2.5", -3},
        {"2.4", 2},
        {"0", 0},
        {"-0.4", 0},
        {"1,000", 1000},
        {"2147483647", 2147483647},
        {"2147483647.4", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483648.4", -2147483647 - 1},
        {"1.5e3", 1500},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextToLong(c.text), c.value) << c.text;
    }
}

TEST(TextToLong, FailsOutsideThirtyTwoBits) {
    for (const char* text :
         {"3000000000", "2147483647.5", "2147483648", "-2147483648.5", "1e300", "abc"}) {
        EXPECT_THROW(TextToLong(text), LoanError) << text;
    }
}

TEST(WholePart, RoundsTowardMinusInfinity) {
    EXPECT_EQ(WholePart(100.0 * 26 / 12), 216);
    EXPECT_EQ(WholePart(216.0 * 12 / 26), 99);
    EXPECT_EQ(WholePart(-2.5), -3);
    EXPECT_EQ(WholePart(-21.67), -22);
    EXPECT_EQ(WholePart(7), 7);
    EXPECT_EQ(WholePart(2147483647.9), 2147483647);
    EXPECT_EQ(WholePart(-2147483648.0), -2147483647 - 1);
    EXPECT_THROW(WholePart(2147483648.0), LoanError);
    EXPECT_THROW(WholePart(-2147483648.5), LoanError);
    EXPECT_THROW(WholePart(std::nan("")), LoanError);
}

// Every RoundedText reads back: the text is numeric and converts to its own rounded value.
TEST(RoundedText, ReadsBackAsTheRoundedValue) {
    for (const double value : {std::numeric_limits<double>::max(), 1.797693134862315e308,
                               std::numeric_limits<double>::denorm_min()}) {
        EXPECT_TRUE(IsNumericText(RoundedText(value, 2))) << value;
    }

    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-8, 18);
    for (int trial = 0; trial < 20000; ++trial) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        for (const int decimals : {0, 2, 3}) {
            for (const NumberFormat& format : {NumberFormat{}, kGerman}) {
                const std::string text = RoundedText(value, decimals, format);
                ASSERT_TRUE(IsNumericText(text, format)) << text;
                const double back = TextToDouble(text, format);
                EXPECT_EQ(RoundedText(back, decimals, format), text);
                EXPECT_LE(std::fabs(back - value),
                          0.5 * std::pow(10.0, -decimals) + 1e-14 * std::fabs(value))
                    << value << " -> " << text;
            }
        }
    }
}

}  // namespace
}  // namespace tavrino

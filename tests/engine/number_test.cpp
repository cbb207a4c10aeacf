// Numbers as the engine writes and reads them: the number text, its form inside the term, the
// numeric reading of a text and the hexadecimal reading.

#include "number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "abacor/engine.h"

namespace {

using abacor::Calculate;
using abacor::detail::AssignWrittenNumber;
using abacor::detail::HexValue;
using abacor::detail::NumberText;
using abacor::detail::ReadNumber;
using abacor::detail::RuntimeError;
using abacor::detail::ScanDecimal;
using abacor::detail::ScanLeadingDecimal;
using abacor::detail::WrittenNumber;

struct NumberCase {
    double value;
    const char* expected;
};

TEST(NumberText, WritesFifteenDigitsWithoutLeadingZero) {
    constexpr NumberCase kCases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-7.0, "-7"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {2.5, "2.5"},
        {0.1 + 0.2, ".3"},
        {1.0 / 3, ".333333333333333"},
        {2.0 / 3, ".666666666666667"},
        {123456789.123456789, "123456789.123457"},
        {123456789012345.6, "123456789012346"},  // rounded to 15 digits, still plain
        {0.000123456789012345678, ".000123456789012346"},
    };
    for (const auto& [value, expected] : kCases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(NumberText(value), expected);
    }
}

// Every count of digits, each with its last digit and a carry into the next count, whole and as
// a fraction with as many digits behind the point.
TEST(NumberText, WritesIntegersAndFractionsOfEveryLength) {
    std::uint64_t power = 1;
    for (int digits = 1; digits <= 15; ++digits, power *= 10) {
        for (const std::uint64_t integer :
             {power, power * 9 + (power - 1) / 9 * 3, power * 10 - 1}) {
            const std::string expected = std::to_string(integer);
            SCOPED_TRACE(expected);
            EXPECT_EQ(NumberText(static_cast<double>(integer)), expected);
            EXPECT_EQ(NumberText(-static_cast<double>(integer)), "-" + expected);
            if (integer % 10 != 0) {
                EXPECT_EQ(
                    NumberText(static_cast<double>(integer) / static_cast<double>(power * 10)),
                    "." + expected);
            }
            // The value given beside the written text is the one the text reads as.
            for (const double value : {static_cast<double>(integer),
                                       -static_cast<double>(integer) / static_cast<double>(power),
                                       static_cast<double>(integer) / 1E6}) {
                std::string written;
                const std::optional<double> read = AssignWrittenNumber(written, value);
                ASSERT_TRUE(read.has_value()) << written;
                EXPECT_EQ(*read, ReadNumber(written)) << written;
            }
        }
    }
}

TEST(NumberText, SwitchesToTheExponentFormOutsideTheRangeFrom1EMinus4To1E15) {
    constexpr NumberCase kCases[] = {
        {1e-4, ".0001"},
        {-1e-4, "-.0001"},
        {9.9999e-5, "9.9999E-05"},
        {9.999999999999996e-5, ".0001"},  // the range is decided after rounding
        {1e-5, "1E-05"},
        {-1e-5, "-1E-05"},
        {1.5e-7, "1.5E-07"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {999999999999999.5, "1E+15"},  // the rounding carries into the next decade
        {9007199254740992.0, "9.00719925474099E+15"},
        {1.23456789e17, "1.23456789E+17"},
        {1e100, "1E+100"},
        {1e-100, "1E-100"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    };
    for (const auto& [value, expected] : kCases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(NumberText(value), expected);
    }
}

// The plain way to the number text: the exact binary value rounded to 15 (or `significant`)
// significant digits by the standard conversion, then laid out.
std::string PlainNumberText(double value, int significant = 15) {
    if (value == 0 || !std::isfinite(value)) return "0";
    char buffer[40];
    const char* end = std::to_chars(buffer,
                                    buffer + sizeof buffer,
                                    std::fabs(value),
                                    std::chars_format::scientific,
                                    significant - 1)
                          .ptr;
    const std::string text(static_cast<const char*>(buffer), end);
    const std::size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string result = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) return result + "." + std::string(-exponent - 1, '0') + digits;
        if (digits.size() <= static_cast<std::size_t>(exponent) + 1)
            return result + digits + std::string(exponent + 1 - digits.size(), '0');
        return result + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    result += digits.substr(0, 1);
    if (digits.size() > 1) result += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    return result + "E" + (exponent < 0 ? "-" : "+") + (magnitude < 10 ? "0" : "") +
           std::to_string(magnitude);
}

// The quick roundings must agree with the plain one everywhere, above all next to the halfway
// points between two 15-digit numbers, where a rounding error would tip the last digit.
TEST(NumberText, AgreesWithThePlainConversion) {
    std::mt19937_64 random(20261213);
    std::vector<double> values;
    std::uniform_real_distribution<double> unit(0, 1);
    std::uniform_int_distribution<int> exponent(-12, 18);
    for (int index = 0; index < 200000; ++index) {
        const double size = (1 + 9 * unit(random)) * std::pow(10.0, exponent(random));
        values.push_back(size);
        values.push_back(-size);
        // Bit patterns across the whole range.
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits)) values.push_back(bits);
    }
    // The doubles next to a 16-digit decimal ending in 5, exactly halfway between two 15-digit
    // numbers; some of those decimals are doubles themselves (12345678901.03125).
    std::uniform_int_distribution<std::uint64_t> fifteen(100'000'000'000'000, 999'999'999'999'999);
    for (int index = 0; index < 100000; ++index) {
        const std::string halfway =
            std::to_string(fifteen(random)) + "5e" + std::to_string(exponent(random) - 15);
        double value = std::strtod(halfway.c_str(), nullptr);
        for (int step = 0; step < 3; ++step) {
            values.push_back(value);
            value = std::nextafter(value, 0.0);
        }
        values.push_back(std::nextafter(std::strtod(halfway.c_str(), nullptr), 1E300));
    }
    for (const double dyadic : {12345678901.03125,
                                1234567890.015625,
                                0.000123456789012345,
                                999999999999999.5,
                                99999999999999.95,
                                9.999999999999995e-5,
                                9.999999999999995e-8,
                                std::numeric_limits<double>::max(),
                                std::nextafter(std::numeric_limits<double>::max(), 0.0),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min()})
        values.push_back(dyadic);
    std::size_t mismatches = 0;
    std::string written;
    for (const double value : values) {
        const std::string expected = PlainNumberText(value);
        const std::string actual = NumberText(value);
        if (actual != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << ": " << actual << " instead of " << expected;
        // The value the written text reads as, given beside it, is ReadNumber's to the bit.
        // Where the text reads beyond the range, nothing is given, and reading it raises.
        const std::optional<double> read = AssignWrittenNumber(written, value);
        double reads = 0;
        bool raises = false;
        try {
            reads = ReadNumber(written);
        } catch (const RuntimeError&) {
            raises = true;
        }
        if ((read.has_value() == raises || (read && std::bit_cast<std::uint64_t>(*read) !=
                                                        std::bit_cast<std::uint64_t>(reads))) &&
            ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << ": " << written << " reads as " << reads
                          << (raises ? " (raises)" : "") << ", given as " << read.value_or(0);
    }
    EXPECT_EQ(mismatches, 0u);
}

// A single-precision value is written with seven digits by the same layout, never by the quick
// ways to fifteen: the floats from 1E6 to 1E7 with a half behind them (1048576.5) lie exactly
// halfway between two seven-digit numbers and go to the even one.
TEST(SingleNumberText, AgreesWithThePlainConversionToSevenDigits) {
    std::mt19937 random(20240611);
    std::vector<float> values = {0.0F,
                                 -0.0F,
                                 1.0F,
                                 0.5F,
                                 1E-4F,
                                 9.9999999E-5F,
                                 1E15F,
                                 999999.94F,
                                 1048576.5F,
                                 1048577.5F,
                                 8388607.5F,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min()};
    for (int index = 0; index < 200000; ++index) {
        const auto bits = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(bits)) values.push_back(bits);
        values.push_back(static_cast<float>(1 << 20) + static_cast<float>(index) + 0.5F);
    }
    std::size_t mismatches = 0;
    for (const float value : values) {
        const std::string expected = PlainNumberText(static_cast<double>(value), 7);
        const std::string actual = abacor::SingleNumberText(value);
        if (actual != expected && ++mismatches <= 10)
            ADD_FAILURE() << std::hexfloat << value << ": " << actual << " instead of " << expected;
    }
    EXPECT_EQ(mismatches, 0u);
}

// A text taken as already written must be exactly what the rewriting would make of it, and the
// written plain forms must be recognised.
TEST(IsPlainNumberText, HoldsOnlyForTextsTheRewritingKeeps) {
    constexpr std::pair<const char*, bool> kCases[] = {
        {"0", true},
        {"-0", false},
        {"12", true},
        {"-.5", true},
        {".0001", true},
        {".00001", false},
        {"0.5", false},
        {"1.50", false},
        {"1.", false},
        {".", false},
        {"-", false},
        {"", false},
        {"1E5", false},
        {"007", false},
        {"1-2", false},
        {"123456789012345", true},
        {"1234567890123456", false},
        {"12345678.1234567", true},
        {"12345678.12345678", false},
        {".000123456789012345", true},
        {"-.999", true},
    };
    for (const auto& [text, expected] : kCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(abacor::detail::IsPlainNumberText(text), expected);
        if (expected) {
            EXPECT_EQ(WrittenNumber(ReadNumber(text)), text);
        }
    }
    std::mt19937_64 random(7);
    const std::string alphabet = "0123456789.-0000999";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 19);
    for (int index = 0; index < 300000; ++index) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
        if (abacor::detail::IsPlainNumberText(text)) {
            ASSERT_EQ(WrittenNumber(ReadNumber(text)), text);
        }
        const double value =
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 80) - 100);
        const std::string written = WrittenNumber(value);
        if (written.find('E') == std::string::npos) {
            ASSERT_TRUE(abacor::detail::IsPlainNumberText(written)) << written;
        }
    }
}

TEST(WrittenNumber, DropsThePlusOfTheExponent) {
    constexpr NumberCase kCases[] = {
        {1e15, "1E15"},
        {6.402373705728e15, "6.402373705728E15"},
        {1e21, "1E21"},
        {1e100, "1E100"},
        {-2.5e20, "-2.5E20"},
        {1e-5, "1E-05"},  // a negative exponent keeps its sign
        {1.5, "1.5"},
        {-0.25, "-.25"},
    };
    for (const auto& [value, expected] : kCases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(WrittenNumber(value), expected);
    }
}

// The one look at a number text must agree with the decimal form, and a value it knows must be
// ReadNumber's to the bit.
TEST(ScanDecimal, AgreesWithTheDecimalFormAndWithReadNumber) {
    const std::regex decimal(R"(-?([0-9]+\.?[0-9]*|\.[0-9]+)(E-?[0-9]+)?)");
    const std::string alphabet = "0123456789000999..--EE+e ";
    std::mt19937 generator(1214);
    int known = 0;
    for (int index = 0; index < 100000; ++index) {
        std::string text;
        const std::size_t length = generator() % 22;
        while (text.size() < length) text += alphabet[generator() % alphabet.size()];
        const abacor::detail::DecimalText scan = ScanDecimal(text);
        ASSERT_EQ(scan.decimal, std::regex_match(text, decimal)) << text;
        ASSERT_TRUE(!scan.plain || scan.decimal) << text;
        // The leading decimal is the longest start of the text in the decimal form.
        std::size_t longest = 0;
        for (std::size_t start = 1; start <= text.size(); ++start)
            if (std::regex_match(text.substr(0, start), decimal)) longest = start;
        const abacor::detail::DecimalText leading = ScanLeadingDecimal(text);
        ASSERT_EQ(leading.decimal, longest != 0) << text;
        if (leading.decimal) {
            ASSERT_EQ(leading.length, longest) << text;
            const abacor::detail::DecimalText whole = ScanDecimal(text.substr(0, longest));
            ASSERT_EQ(leading.plain, whole.plain) << text;
            ASSERT_EQ(leading.valueKnown, whole.valueKnown) << text;
            ASSERT_EQ(leading.value, whole.value) << text;
        }
        // Without an exponent, the reading is the correctly rounded value, as strtod gives it.
        if (scan.decimal && text.find('E') == std::string::npos) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(ReadNumber(text)),
                      std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)))
                << text;
        }
        if (scan.valueKnown) {
            ++known;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(scan.value),
                      std::bit_cast<std::uint64_t>(ReadNumber(text)))
                << text;
        }
    }
    EXPECT_GT(known, 1000);
}

TEST(ReadNumber, ReadsTheLongestLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    constexpr Case kCases[] = {
        {"", 0},
        {"abc", 0},
        {".", 0},
        {"-", 0},
        {"E5", 0},
        {"--2", 0},  // a second sign is no number
        {"&ff", 0},  // only "&h" starts a hexadecimal reading
        {"5", 5},
        {"-5", -5},
        {"+5", 5},
        {"2.5", 2.5},
        {"-.5", -0.5},
        {"5.", 5},
        {"007", 7},
        {"3!", 3},
        {"1.2.3", 1.2},
        {"12abc", 12},
        {"1E5", 1e5},
        {"1E+5", 1e5},
        {"1E-5", 1e-5},
        {"2.5E3x", 2500},
        {"1E", 1},  // an exponent letter without digits is not part of the number
        {"1E+", 1},
        {"1E-x", 1},
        {"3.1415926535", 3.1415926535},
        {"1E-400", 0},
        {"&hff", 255},
        {"&hFF&", 255},
        {"&hffff&", 65535},
        {"&hffffffff&", -1},
        {"&h7fffffff", 2147483647},
        {"&h", 0},
    };
    for (const auto& [text, expected] : kCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadNumber(text), expected);
    }
}

TEST(ReadNumber, RaisesTheOverflowBeyondTheDoubleRange) {
    const std::string longNumber = "1" + std::string(400, '0');
    for (const std::string& text : {std::string("1E400"),
                                    std::string("-1E400"),
                                    std::string("1E309"),
                                    std::string("2E308x"),
                                    longNumber}) {
        SCOPED_TRACE(text);
        try {
            ReadNumber(text);
            ADD_FAILURE() << "no overflow";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, 6);
        }
    }
    EXPECT_EQ(ReadNumber("1.7976931348623157E308"), std::numeric_limits<double>::max());
}

TEST(HexValue, ReadsThirtyTwoBitTwosComplement) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    constexpr Case kCases[] = {
        {"", 0},
        {"xyz", 0},
        {"ff", 255},
        {"FF", 255},
        {"1E", 30},
        {"ffff", 65535},
        {"7fffffff", 2147483647},
        {"80000000", std::numeric_limits<std::int32_t>::min()},
        {"ffffffff", -1},
        {"ffg1", 255},              // stops at the first character that is no hexadecimal digit
        {"123456789", 0x23456789},  // past eight digits the low 32 bits are kept
        {"ffffffff0", -16},
        {"1111111111111111111111111111111111111111", 0x11111111},
    };
    for (const auto& [text, expected] : kCases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HexValue(text), expected);
    }
}

// What the user sees: every computed value comes back in the number text, exponent without "+".
TEST(ResultText, IsTheNumberTextOfTheValue) {
    struct Case {
        const char* term;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"0.1+0.2", ".3"},
        {"1/3", ".333333333333333"},
        {"2/3", ".666666666666667"},
        {"1/4", ".25"},
        {"-1/4", "-.25"},
        {"3*0", "0"},
        {"-0*1", "0"},
        {"2.50+0", "2.5"},
        {"10^14", "100000000000000"},
        {"10^15", "1E15"},
        {"999999999999999+1", "1E15"},
        {"123456789*1000000000", "1.23456789E17"},
        {"12345678901234567", "1.23456789012346E16"},
        {"2^53", "9.00719925474099E15"},
        {"1e20*10", "1E21"},
        {"1/10000", ".0001"},
        {"1/100000", "1E-05"},
        {"1E-5*1", "1E-05"},
        {"1E15/1E30", "1E-15"},
        {"1.5E-300*1", "1.5E-300"},
    };
    for (const auto& [term, expected] : kCases) {
        SCOPED_TRACE(term);
        EXPECT_EQ(Calculate(term, false, false), expected);
    }
}

}  // namespace

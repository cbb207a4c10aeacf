#pragma once
// Number texts at the edges of every range the engine meets, for the random terms of the
// differential tests: where a double ends, where the 15 digits of a written number round
// beyond it, where rounding to 15 or 16 digits meets a tie, where the integer conversions of
// "#", hex and var overflow, and the zero with a sign. fuzz/engine.dict holds the same texts.

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace abacor::testing {

// The shortest text that reads back as the double, and the double written with 15 and with 17
// significant digits, each with the exponent written "E" as the engine writes it.
inline void AppendTextsOf(double value, std::vector<std::string>& texts) {
    const auto write = [&texts](double v, std::chars_format format, int precision) {
        char buffer[64];
        const auto result =
            precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, v, format)
                          : std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
        std::string text(buffer, result.ptr);
        for (char& c : text)
            if (c == 'e') c = 'E';
        // "E+308" is written "E308" in a term.
        if (const std::size_t plus = text.find("E+"); plus != std::string::npos)
            text.erase(plus + 1, 1);
        texts.push_back(std::move(text));
    };
    write(value, std::chars_format::general, -1);
    write(value, std::chars_format::scientific, 14);
    write(value, std::chars_format::scientific, 16);
}

inline std::vector<std::string> EdgeNumberTexts() {
    std::vector<std::string> texts;
    // The largest doubles, the smallest normal and subnormal ones, and their neighbours: the
    // 15-digit text of the largest reads beyond the range.
    for (const double value : {DBL_MAX,
                               std::nextafter(DBL_MAX, 0.0),
                               DBL_MIN,
                               std::nextafter(DBL_MIN, 0.0),
                               std::nextafter(DBL_MIN, 1.0),
                               DBL_TRUE_MIN,
                               2 * DBL_TRUE_MIN})
        AppendTextsOf(value, texts);
    texts.insert(texts.end(),
                 {"1.79769313486231E308",
                  "1.79769313486232E308",
                  "1.797693134862316E308",
                  "1.7976931348623158E308",
                  "-1.7976931348623157E308",
                  "2.4703282292062327E-324",
                  "2.4703282292062328E-324",
                  "1E308",
                  "1E309",
                  "1E-323",
                  "1E-324"});
    // Ties at the 15th and the 16th significant digit, and where the written form changes.
    texts.insert(texts.end(),
                 {"1.00000000000005",
                  "1.000000000000005",
                  "1.0000000000000005",
                  "0.123456789012345",
                  "0.1234567890123455",
                  "999999999999999.5",
                  "99999999999999.95",
                  "999999999999999",
                  "1E15",
                  "1E-4",
                  ".0001",
                  "9.99999999999999E-05",
                  "0.5",
                  "2.5",
                  "-2.5"});
    // The 16- and 32-bit integer limits, past them, the halves beside them (which round to even)
    // and half the limits.
    texts.insert(texts.end(),
                 {"32767",        "-32768",        "32768",        "-32769",        "32767.5",
                  "-32768.5",     "32766.5",       "-32767.5",     "16383.5",       "65535",
                  "65536",        "2147483647",    "-2147483648",  "2147483648",    "-2147483649",
                  "2147483647.5", "-2147483648.5", "2147483646.5", "-2147483647.5", "1073741823.5",
                  "4294967295",   "4294967296"});
    // The zero with a sign.
    texts.insert(texts.end(), {"-0", "-0.0", "-.0", "-0E5"});
    return texts;
}

}  // namespace abacor::testing

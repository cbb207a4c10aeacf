#pragma once
// The evaluation engine: turns a term text into a result text by rewriting the text in rounds.
// Stateless apart from the random generator, which every call seeds afresh; never throws.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace abacor {

struct Edition;

// The engine of the full release. The earlier programs pass their own edition.
const Edition& FullEdition();
// Third-release beta ("Abacor 3.01.04").
const Edition& Edition301();
// Second release, both variants ("Abacor 2.01.04").
const Edition& Edition201();
// First release ("Abacor 1.01.01"): no variables, no professional level.
const Edition& Edition101();
// The edition of the given name ("full", "3.01", "2.01", "1.01"), or nullptr.
const Edition* EditionByName(std::string_view name);

// Evaluates `term`. `variables` is read by `var(n)` for 0 <= n < variableCount; an index past the
// end of the span reads as an empty entry. The result is a number text, a console answer, the
// version text, the partly reduced term, "()" or an error text; the engine reports nothing else.
std::string Evaluate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition = FullEdition());

// Evaluate for a caller that evaluates many terms in a row and wants their values, as the graph
// plotter does: the result text goes into `result`, whose room is kept from call to call, and
// the return value is ReadNumber(result), most often known without reading the text.
double EvaluateValue(std::string& result, std::string_view term, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition = FullEdition());

// Evaluate with a table of one empty text and a variable count of 0.
std::string Calculate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                      const Edition& edition = FullEdition());

// The number a text begins with: the longest leading decimal number (sign, digits, one point,
// exponent), or a 32-bit hexadecimal number after "&h"; 0 when the text does not begin with a
// number. This is how every caller turns a result text into a value. A number beyond the double
// range reads as an infinity of its sign.
double ReadNumber(std::string_view text);

// A value as the engine writes numbers into its results: at most 15 significant digits, no
// leading zero (".5"), plain digits from 1E-4 up to below 1E15, otherwise a mantissa, "E" and an
// exponent of at least two digits with a sign only when negative ("1E15", "-2.5E-05").
std::string NumberText(double value);

// A single-precision value as the graph's zoom caption shows it: NumberText's form with at most 7
// significant digits and the "+" of a positive exponent kept ("1.5E+20"); "0" for a value that
// is not finite.
std::string SingleNumberText(float value);

}  // namespace abacor

// The values of the function words, which both ways of working a term reduce a group with
// (declared in reductions.h), and the parts of the call's state that functions read: the
// variables, the bound on their substitutions and the random generator.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "abacor/common/text.h"
#include "context.h"
#include "number.h"
#include "operand.h"
#include "reductions.h"
#include "text.h"

namespace abacor::detail {

namespace {

constexpr std::int32_t kMaxSubstitutions = 5000;
// Each substitution is followed by a round over the whole term, which still holds what earlier
// substitutions brought in unless it was reduced. An entry that brings itself back together with
// other text makes the term grow by that text every round, so rounds grow longer and longer
// long before the count above is reached; the sum bounds that rescanning. (Rounds over a term
// full of logical words cost more than one step a character, so the bound is kept low.) A term
// that reads three hundred number texts of fifteen digits stays below it.
constexpr std::uint64_t kMaxSubstitutionWork = std::uint64_t{1} << 20;

// "&" and the upper-case hexadecimal digits of the 32-bit value, no leading zeros; a negative
// value shows its two's complement.
std::string HexText(std::int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "&%X", static_cast<unsigned>(value));
    return buffer;
}

// Whether an entry can take no part in a reference to a variable: it has none of the letters of
// "var", in either case, and no code character, which the relational pass would write back as a
// logical word's letters. Every other character of a reference must stand in the term already,
// so the reads of inert entries are as many as the references the term holds.
bool IsInertEntry(std::string_view entry) {
    return std::none_of(entry.begin(), entry.end(), [](char c) {
        const char lower = AsciiLower(c);
        return lower == 'v' || lower == 'a' || lower == 'r' || static_cast<unsigned char>(c) < 0x20;
    });
}

}  // namespace

std::string_view EvaluationContext::Variable(std::int64_t index) const {
    if (index < 0 || static_cast<std::uint64_t>(index) >= m_variables.size()) return {};
    return m_variables[static_cast<std::size_t>(index)];
}

void EvaluationContext::CountSubstitution(std::string_view entry) {
    // Only an entry that can bring a reference back counts: an inert one ends a reference.
    if (IsInertEntry(entry)) return;
    m_substituted += entry.size();
    m_substitutionWork += m_substituted;
    if (++m_substitutions > kMaxSubstitutions || m_substitutionWork > kMaxSubstitutionWork)
        throw RuntimeError{kErrorOutOfStack};
}

float EvaluationContext::NextRandom() {
    if (!m_generator) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() %
                                 86'400'000'000'000LL;
        m_generator.emplace(static_cast<std::uint32_t>(nanoseconds ^ (nanoseconds >> 32)));
    }
    // 24 random bits give every float of [0, 1) on the grid of 2^-24, and never 1.
    return static_cast<float>((*m_generator)() >> 8) * (1.0f / 16777216.0f);
}

bool ApplyFunction(Function function, std::string_view innerText, double x,
                   EvaluationContext& context, std::string& value, std::optional<double>* read) {
    const Edition& edition = context.edition();
    const auto number = [&value, read](double result) {
        const std::optional<double> written = AssignNumberText(value, result);
        if (read != nullptr) *read = written;
        return true;
    };
    const auto integer = [&value, read](int result) {
        value = std::to_string(result);
        if (read != nullptr) *read = result;
        return true;
    };
    switch (function) {
    case Function::Log:
        if (x <= 0) return false;
        return number(std::log(x));
    case Function::Sqr:
        if (x < 0) return false;
        return number(std::sqrt(x));
    case Function::Sin: return number(std::sin(x));
    case Function::Cos: return number(std::cos(x));
    case Function::Tan: return number(std::tan(x));
    case Function::Atn: return number(std::atan(x));
    case Function::Int: return number(std::floor(x));
    case Function::Cnt: return integer(RoundToInt16(x));
    case Function::Abs: return number(std::fabs(x));
    case Function::Sgn: return integer(x > 0 ? 1 : x < 0 ? -1 : 0);
    case Function::Fac: {
        // The argument must be written as the integer it is: fac(5.0) and fac(1E2) decline.
        if (!(x >= 0 && x <= 170)) return false;
        if (innerText != NumberText(std::trunc(x))) return false;
        value = FactorialText(static_cast<std::int32_t>(x));
        return true;
    }
    case Function::Fix: return number(std::trunc(x));
    case Function::Frc: return number(x - (edition.frcFloor ? std::floor(x) : std::trunc(x)));
    case Function::Hex: value = HexText(RoundToInt32(x)); return true;
    case Function::Rnd: return number(x * static_cast<double>(context.NextRandom()));
    case Function::Vld:
        if (x == 0) throw ValidityStop{};
        value.clear();
        return true;
    case Function::Var: {
        const double index = edition.varLenient ? std::floor(x) : std::trunc(x);
        if (!(index >= 0 && index < context.variableCount())) return false;
        const std::string_view entry = context.Variable(static_cast<std::int64_t>(index));
        if (entry.empty() && !edition.varLenient) return false;
        context.CountSubstitution(entry);
        value = entry;
        return true;
    }
    }
    return false;
}

}  // namespace abacor::detail

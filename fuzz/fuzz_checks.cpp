/*
 * Runs one engine call under the fuzz checks. ChooseCall turns an input's first byte into the
 * call's settings, and PaddedTable keeps a variable table across inputs. CheckedEvaluate or
 * CheckedCalculate run the call, turn an escaping exception into a failure and hand the result to
 * Check. Check compares the result with Inputs, the term plus the entries var(n) can read, so a
 * trait of the result is a fault only when no input could have carried it in. Every failure goes
 * through Fail, which prints the call and aborts.
 */
#include "fuzz_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "edition.h"

namespace abacor::fuzz {

namespace {

// Walks one sequence at a time: the lead byte's range gives the length and its payload bits, and
// each continuation byte adds six more. Leads 0x80 to 0xC1 and 0xF5 to 0xFF are refused at once.
bool ValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // The sequence must fit before its continuation bytes are read, so a lone 0xE2 as the last
        // byte returns false without reading past the view.
        if (size - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Indexed by length, so entries 0 and 1 are never read. E0 80 80 decodes to 0, which is
        // below 0x800, and is refused as overlong.
        if (codePoint < kSmallest[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
            codePoint > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// Folds only A to Z, so letters outside ASCII match only byte for byte.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [&](char a, char b) {
               return lower(a) == lower(b);
           }) != text.end();
}

// The texts that can reach the result: the term and the variable entries `var(n)` can read.
class Inputs {
public:
    // The readable entries are none when the edition has no variables or the count is not
    // positive, else the first min(size, count) entries. A table padded to 32767 with count 31
    // exposes 31 entries.
    Inputs(std::string_view term, std::span<const std::string> variables,
           std::int32_t variableCount, const Edition& edition)
        : m_term(term) {
        if (edition.hasVariables && variableCount > 0)
            m_readable = variables.first(
                std::min(variables.size(), static_cast<std::size_t>(variableCount)));
    }

    // Tries the term first, then each readable entry, and stops at the first text the predicate
    // accepts.
    template <typename Predicate>
    bool Any(Predicate predicate) const {
        if (predicate(m_term)) return true;
        return std::any_of(m_readable.begin(), m_readable.end(), [&](const std::string& entry) {
            return predicate(std::string_view(entry));
        });
    }

    bool AnyHolds(char c) const {
        return Any([c](std::string_view text) { return text.find(c) != std::string_view::npos; });
    }

    // Whether an input holds one of the letters, in either case. The one non-ASCII letter
    // whose lower case is an ASCII letter of a checked word (U+0130, lower case "i") counts too.
    bool AnyHoldsLetterOf(std::string_view letters) const {
        return Any([letters](std::string_view text) {
            for (const char letter : letters)
                if (ContainsIgnoringCase(text, std::string_view(&letter, 1))) return true;
            // U+0130 is the UTF-8 bytes C4 B0, which the ASCII folding above cannot see.
            return letters.find('i') != std::string_view::npos &&
                   text.find("\xC4\xB0") != std::string_view::npos;
        });
    }

    bool AllValidUtf8() const {
        // With no readable entries, only the term is tested.
        return !Any([](std::string_view text) { return !ValidUtf8(text); });
    }

private:
    std::string_view m_term;
    std::span<const std::string> m_readable;
};

// Shows at most 400 bytes and writes the backslash and every byte outside printable ASCII as \xHH,
// so a shown backslash always starts an escape. A tab becomes \x09, and a 500-byte text ends with
// "... (500 bytes)".
std::string Printable(std::string_view text) {
    constexpr std::size_t kShown = 400;
    std::string shown;
    for (const char c : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            shown.push_back(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        }
    }
    if (text.size() > kShown) shown += "... (" + std::to_string(text.size()) + " bytes)";
    return shown;
}

// Prints every setting of the call with both texts, then aborts. Callers pass an empty result when
// the engine threw.
[[noreturn]] void Fail(const char* what, std::string_view term, bool answerVersionOnly,
                       bool basicOnly, std::int32_t variableCount, const Edition& edition,
                       std::string_view result) {
    std::fprintf(
        stderr,
        "\n*** engine check failed: %s\n    edition %s, answerVersionOnly %d, basicOnly %d, "
        "variableCount %d\n    term:   \"%s\"\n    result: \"%s\"\n",
        what,
        std::string(edition.name).c_str(),
        answerVersionOnly,
        basicOnly,
        variableCount,
        Printable(term).c_str(),
        Printable(result).c_str());
    std::abort();
}

void Check(const std::string& result, const Inputs& inputs, std::string_view term,
           bool answerVersionOnly, bool basicOnly, std::int32_t variableCount,
           const Edition& edition) {
    const auto fail = [&](const char* what) {
        Fail(what, term, answerVersionOnly, basicOnly, variableCount, edition, result);
    };
    // Invalid UTF-8 is a fault only when every input was valid, since an invalid input may pass
    // its bytes through.
    if (!ValidUtf8(result) && inputs.AllValidUtf8()) fail("the result is not valid UTF-8");
    // Each byte 0 to 4 found in the result must also appear in some input.
    for (char code = 0; code <= 4; ++code)
        if (result.find(code) != std::string::npos && !inputs.AnyHolds(code))
            fail("a code character of the logical pass leaked into the result");
    // The check is skipped when any input holds an i, n or f anywhere in either case, so a term
    // like "fine" turns it off.
    if (ContainsIgnoringCase(result, "inf") && !inputs.AnyHoldsLetterOf("inf"))
        fail("a computation wrote \"inf\"");
    if (ContainsIgnoringCase(result, "nan") && !inputs.AnyHoldsLetterOf("na"))
        fail("a computation wrote \"nan\"");
}

}  // namespace

// For example, selector 0x9D picks kEditions[1] and sets both switches, and since 9 % 5 is 4 it
// chooses Evaluate with 32767. High nibbles 0, 5, 10 and 15 give Calculate.
Call ChooseCall(std::uint8_t selector) {
    static const Edition* const kEditions[] = {
        &FullEdition(), &Edition301(), &Edition201(), &Edition101()};
    constexpr std::int32_t kCounts[] = {0, 0, 31, 32, 32767};
    const int variant = (selector >> 4) % 5;
    return Call{kEditions[selector & 3],
                (selector & 4) != 0,
                (selector & 8) != 0,
                variant == 0,
                kCounts[variant]};
}

// Clears only what the last Assign filled; the padding beyond it is never written, so it stays
// empty.
void PaddedTable::ClearUsed() {
    for (std::size_t i = 0; i < m_used; ++i) m_entries[i].clear();
    m_used = 0;
}

// Grows the table once to at least 32767 entries, so Span can pad any chosen count without
// resizing. Later inputs reuse the vector.
void PaddedTable::Assign(std::span<const std::string_view> entries) {
    ClearUsed();
    constexpr std::size_t kLargestCount = 32767;
    const std::size_t size = std::max(entries.size(), kLargestCount);
    if (m_entries.size() < size) m_entries.resize(size);
    for (std::size_t i = 0; i < entries.size(); ++i) m_entries[i].assign(entries[i]);
    m_used = entries.size();
}

// A non-positive count pads nothing, and the span is never shorter than the assigned entries: 40
// entries with count 31 give 40.
std::span<const std::string> PaddedTable::Span(std::int32_t count) const {
    const std::size_t padded = count > 0 ? static_cast<std::size_t>(count) : 0;
    return std::span<const std::string>(m_entries).first(std::max(m_used, padded));
}

void CheckedEvaluate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition) {
    std::string result;
    // Evaluate promises to answer every input with a text; an exception is a fault.
    try {
        result = Evaluate(term, answerVersionOnly, basicOnly, variables, variableCount, edition);
    } catch (const std::exception& error) {
        Fail(("an exception escaped Evaluate: " + std::string(error.what())).c_str(),
             term,
             answerVersionOnly,
             basicOnly,
             variableCount,
             edition,
             "");
    } catch (...) {
        Fail("an exception escaped Evaluate",
             term,
             answerVersionOnly,
             basicOnly,
             variableCount,
             edition,
             "");
    }
    // Reached only when the call returned, since Fail never returns. The same settings decide
    // which variable entries count as inputs.
    Check(result,
          Inputs(term, variables, variableCount, edition),
          term,
          answerVersionOnly,
          basicOnly,
          variableCount,
          edition);
}

void CheckedCalculate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                      const Edition& edition) {
    std::string result;
    try {
        result = Calculate(term, answerVersionOnly, basicOnly, edition);
    } catch (const std::exception& error) {
        Fail(("an exception escaped Calculate: " + std::string(error.what())).c_str(),
             term,
             answerVersionOnly,
             basicOnly,
             0,
             edition,
             "");
    } catch (...) {
        Fail("an exception escaped Calculate", term, answerVersionOnly, basicOnly, 0, edition, "");
    }
    // Passes no variables and count 0, so only the term counts as an input.
    Check(result, Inputs(term, {}, 0, edition), term, answerVersionOnly, basicOnly, 0, edition);
}

}  // namespace abacor::fuzz

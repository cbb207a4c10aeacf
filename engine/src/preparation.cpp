// Preparation: the term as the user wrote it becomes the one form both ways of working it out
// read, enclosed in one pair of parentheses. It runs before the rounds, so the token rounds have
// no counterpart of it: they read its result.

#include <algorithm>
#include <array>

#include "context.h"
#include "passes.h"
#include "text.h"

namespace abacor::detail {

namespace {

constexpr CharSet kUndoPlusAlways("#^*/");  // "#+-" and the like, before runs of "+" collapse
constexpr CharSet kUndoPlusAfterRun("(E");
constexpr CharSet kUndoPlusRelational("=><");
// The characters that are not simply copied.
constexpr CharSet kNeedsCare(" ,:-{[]}%");

// The letter case of ASCII terms: only E (exponent) and P (pi) are upper case, and the code
// characters 1 and 2 stand for them.
class LetterCase {
public:
    constexpr LetterCase() {
        for (int c = 0; c < 256; ++c) m_case[static_cast<std::size_t>(c)] = static_cast<char>(c);
        for (char c = 'A'; c <= 'Z'; ++c)
            m_case[static_cast<unsigned char>(c)] = static_cast<char>(c - 'A' + 'a');
        for (const char c : std::string_view("eE\x01")) m_case[static_cast<unsigned char>(c)] = 'E';
        for (const char c : std::string_view("pP\x02")) m_case[static_cast<unsigned char>(c)] = 'P';
        for (int c = 0; c < 128; ++c)
            m_unchanged[static_cast<std::size_t>(c)] =
                m_case[static_cast<std::size_t>(c)] == static_cast<char>(c) && c != 'E' &&
                !kNeedsCare.Contains(static_cast<char>(c));
    }
    char Of(char c) const { return m_case[static_cast<unsigned char>(c)]; }
    // Whether the character is written as it stands: its letter case stays, it is not the
    // exponent letter (a "+" behind it goes) and it is none of the characters that need care.
    bool Unchanged(char c) const { return m_unchanged[static_cast<unsigned char>(c)]; }

private:
    std::array<char, 256> m_case{};
    std::array<bool, 256> m_unchanged{};
};

constexpr LetterCase kLetterCase;

}  // namespace

// The preparation steps, each written as the one left-to-right pass that gives the same text as
// its replace-all sequence:
// - letter case: only E (exponent) and P (pi) stay upper case; a "+" after an exponent letter goes;
// - blanks go before the signs are rewritten, so "2* -3" reads as "2*-3", not as "2*+-3";
// - "," is a decimal point, ":" a division, and a run of m minus signs becomes m/2 plus signs and
//   a last minus when m is odd ("--" by "+", searched from the front again each time);
// - every "-" becomes "+-", and the plus is undone after an operator, an opening parenthesis or
//   an exponent letter: "#+-", "^+-", "*+-", "/+-" first, then any run of plus signs before a minus
//   collapses to one ("++-" by "+-" until none is left), then "(+-", "=+-", ">+-", "<+-", "E+-";
// - the earlier editions write "%" as "/100"; brackets and braces become parentheses.
//
// The term is written behind the opening parenthesis that encloses it, which the replacements
// above do not see: they look at the prepared text alone.
void PrepareTermInto(std::string& term, std::string_view trimmed, const Edition& edition) {
    // Terms are nearly always ASCII; their letter case is set on the way, others first.
    const bool ascii = IsAscii(trimmed);
    std::string lettered;
    if (!ascii) lettered = NormaliseLetterCase(trimmed);
    const std::string_view source = ascii ? trimmed : std::string_view(lettered);

    // Every character is written as at most four ("%" as "/100"), behind the enclosing "(", so
    // the text is written straight into room made beforehand and cut to its length at the end.
    term.resize(4 * source.size() + 1);
    char* const begin = term.data();
    char* out = begin;
    *out++ = '(';
    // Brackets become parentheses as they are written, but the undoing of the plus looks at the
    // text as it stood before that replacement, where a bracket is no "(".
    std::size_t lastBracket = std::string::npos;
    const auto write = [&](char c) {
        switch (c) {
        case '-': break;
        case '{':
        case '[':
            lastBracket = static_cast<std::size_t>(out - begin);
            *out++ = '(';
            return;
        case ']':
        case '}': *out++ = ')'; return;
        case '%':
            if (edition.percentAsDivision) {
                out = std::copy_n("/100", 4, out);
                return;
            }
            [[fallthrough]];
        default: *out++ = c; return;
        }
        const auto size = static_cast<std::size_t>(out - begin);
        std::size_t run = 0;  // plus signs already written right before this minus
        while (run < size && begin[size - 1 - run] == '+') ++run;
        const std::size_t beforeAt = size - 1 - run;
        const bool hasBefore = run + 1 < size;  // the enclosing "(" is not there yet
        const char before = !hasBefore ? '\0' : beforeAt == lastBracket ? '[' : begin[beforeAt];
        if (run == 0 && hasBefore && kUndoPlusAlways.Contains(before)) {
            *out++ = '-';
            return;
        }
        out -= run;
        const bool undo =
            hasBefore &&
            (kUndoPlusAfterRun.Contains(before) ||
             (edition.relationalInPreparation && kUndoPlusRelational.Contains(before)));
        if (!undo) *out++ = '+';
        *out++ = '-';
    };

    for (std::size_t index = 0; index < source.size(); ++index) {
        const char original = source[index];
        // Most characters keep their letter case and need no care: they are copied as they stand.
        if (ascii && kLetterCase.Unchanged(original)) {
            *out++ = original;
            continue;
        }
        const char c = ascii ? kLetterCase.Of(original) : original;
        // A plus right after the exponent letter goes; one after a blank stays.
        if (c == 'E' && ascii && original != '\x01' && index + 1 < source.size() &&
            source[index + 1] == '+')
            ++index;
        if (!kNeedsCare.Contains(c)) {
            *out++ = c;
        } else if (c == ' ') {
            continue;
        } else if (c == ',') {
            *out++ = '.';
        } else if (c == ':') {
            *out++ = '/';
        } else if (c == '-') {
            std::size_t run = 0;
            while (index < source.size() && (source[index] == '-' || source[index] == ' ')) {
                if (source[index] == '-') ++run;
                ++index;
            }
            --index;
            for (std::size_t plus = 0; plus < run / 2; ++plus) write('+');
            if (run % 2) write('-');
        } else {
            write(c);
        }
    }
    const auto written = static_cast<std::size_t>(out - begin);
    term.resize(written == 1 ? 0 : written);
}

void EncloseTerm(std::string& term, const Edition& edition) {
    term.push_back(')');
    // Without the round's "(+" drop, a leading minus would stay written as "(+-".
    if (!edition.balanceParentheses && term.starts_with("(+-")) term.erase(1, 1);
}

bool BalanceParentheses(std::string& term, const Edition& edition) {
    if (!edition.balanceParentheses) return false;
    const std::ptrdiff_t open = ParenthesisBalance(term);
    if (open > 0)
        term.append(static_cast<std::size_t>(open), ')');
    else if (open < 0)
        term.insert(0, static_cast<std::size_t>(-open), '(');
    return open != 0;
}

}  // namespace abacor::detail

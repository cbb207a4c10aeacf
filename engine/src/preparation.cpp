#include "context.h"
#include "text.h"

namespace abacor::detail {

namespace {

constexpr CharSet kUndoPlusAlways("#^*/");  // "#+-" and the like, before runs of "+" collapse
constexpr CharSet kUndoPlusAfterRun("(E");
constexpr CharSet kUndoPlusRelational("=><");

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
std::string PrepareTerm(std::string_view trimmed, const Edition& edition) {
    const std::string lettered = NormaliseLetterCase(trimmed);

    std::string signs;
    signs.reserve(lettered.size());
    for (std::size_t index = 0; index < lettered.size(); ++index) {
        const char c = lettered[index];
        if (c == ' ') continue;
        if (c == ',') {
            signs.push_back('.');
        } else if (c == ':') {
            signs.push_back('/');
        } else if (c == '-') {
            std::size_t run = 0;
            while (index < lettered.size() && (lettered[index] == '-' || lettered[index] == ' ')) {
                if (lettered[index] == '-') ++run;
                ++index;
            }
            --index;
            signs.append(run / 2, '+');
            if (run % 2) signs.push_back('-');
        } else {
            signs.push_back(c);
        }
    }

    std::string term;
    term.reserve(signs.size() + signs.size() / 2 + 2);
    for (const char c : signs) {
        if (c != '-') {
            term.push_back(c);
            continue;
        }
        std::size_t run = 0;  // plus signs already written right before this minus
        while (run < term.size() && term[term.size() - 1 - run] == '+') ++run;
        const bool hasBefore = run < term.size();
        const char before = hasBefore ? term[term.size() - 1 - run] : '\0';
        if (run == 0 && hasBefore && kUndoPlusAlways.Contains(before)) {
            term.push_back('-');
            continue;
        }
        term.resize(term.size() - run);
        const bool undo = hasBefore && (kUndoPlusAfterRun.Contains(before) ||
                                        (edition.relationalInPreparation && kUndoPlusRelational.Contains(before)));
        if (!undo) term.push_back('+');
        term.push_back('-');
    }

    std::string prepared;
    prepared.reserve(term.size() + 2);
    for (const char c : term) {
        switch (c) {
        case '%':
            if (edition.percentAsDivision)
                prepared.append("/100");
            else
                prepared.push_back(c);
            break;
        case '{':
        case '[': prepared.push_back('('); break;
        case ']':
        case '}': prepared.push_back(')'); break;
        default: prepared.push_back(c);
        }
    }
    return prepared;
}

void EncloseTerm(std::string& term, const Edition& edition) {
    term.insert(term.begin(), '(');
    term.push_back(')');
    if (!edition.balanceParentheses) {
        // Without the round's "(+" drop, a leading minus would stay written as "(+-".
        if (term.starts_with("(+-")) term.erase(1, 1);
        return;
    }
    const std::int32_t opening = CountOf(term, "(");
    const std::int32_t closing = CountOf(term, ")");
    if (opening > closing)
        term.append(static_cast<std::size_t>(opening - closing), ')');
    else if (closing > opening)
        term.insert(0, static_cast<std::size_t>(closing - opening), '(');
}

}  // namespace abacor::detail

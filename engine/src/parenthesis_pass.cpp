#include <algorithm>
#include <cmath>

#include "abacor/common/text.h"
#include "context.h"
#include "number.h"
#include "operand.h"
#include "term.h"
#include "text.h"

namespace abacor::detail {

namespace {

std::optional<Function> FindFunction(std::string_view word, const Edition& edition) {
    // Function words are three letters; most groups stand behind an operator or a digit.
    for (const char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::nullopt;
    const std::string lower = AsciiLower(word);
    for (const FunctionWord& entry : edition.functions)
        if (entry.word == lower) return entry.function;
    return std::nullopt;
}

// The power behind a parenthesis that the arithmetic pass cannot reduce, as its left operand is
// empty: "(2)^3". On success the value is the parenthesised power and `spanEnd` moves to the
// exponent's last character. Unlike the operator pass a negative base is raised as it stands.
void PowerBehindParenthesis(const std::string& term, const EvaluationContext& context,
                            std::string& value, std::size_t& spanEnd) {
    const Edition& edition = context.edition();
    const std::size_t length = term.size();
    const std::size_t exponentStart = spanEnd + 2;
    std::size_t exponentEnd = exponentStart;
    while (exponentEnd + 1 < length && edition.operandChars.Contains(term[exponentEnd]))
        ++exponentEnd;
    std::string_view exponent(term.data() + exponentStart, exponentEnd - exponentStart);

    const bool usable = exponentEnd < length &&
                        edition.delimiterChars.Contains(term[exponentEnd]) && !NoDigits(exponent) &&
                        !FailsLetterTest(exponent);
    if (!usable) return;

    const bool percent = exponent.ends_with('%');
    if (percent) exponent.remove_suffix(1);
    double e = 0;
    if (exponent.starts_with('&')) {
        e = HexValue(exponent.substr(1));
    } else if (exponent.starts_with("-&")) {
        e = -static_cast<double>(HexValue(exponent.substr(2)));
    } else {
        e = ReadNumber(exponent == "P" ? kPiText : exponent);
    }
    if (percent) e /= 100;

    const double v = ReadNumber(value);
    if (!(e >= 0) || (v == 0 && e == 0)) return;
    const double power = std::pow(v, e);
    if (std::isnan(power)) throw RuntimeError{kErrorInvalidCall};
    value = "(" + WrittenNumber(Checked(power)) + ")";
    spanEnd = exponentEnd - 1;
}

// Where the text ends that decides whether the power behind the ")" at `close` can be taken: the
// character that ends the exponent's run of operand characters, or the term's end.
std::size_t ExponentDeciderEnd(std::string_view term, std::size_t close, const CharSet& operand) {
    std::size_t end = close + 2;
    while (end + 1 < term.size() && operand.Contains(term[end])) ++end;
    return end + 1 >= term.size() ? term.size() : end;
}

}  // namespace

// Reduces at most one pair of parentheses that encloses a plain operand, with the function word
// in front of it or a power behind it. Inner pairs are always found before the pairs around them.
//
// Each "(" the search passes over is left for a reason that lies in its window: the function
// word in front of it, the run of operand characters behind it and the character that ends the
// run. The windows are kept for the next round, which starts with the first window that the
// rounds in between changed; the "(" in front of it would be passed over for the same reasons.
void ParenthesisPass(Term& term, EvaluationContext& context, ParenthesisMemory& memory) {
    const Edition& edition = context.edition();
    const CharSet& operand = edition.operandChars;
    // The search below changes nothing until it reduces a group and ends, so one removal of
    // "--" before it does what a removal at the head of each of its steps would do.
    if (edition.removeDoubleMinus) term.ReplaceAllWhereChanged(Term::kDoubleMinus, "--", "");

    const Term::Range dirty = term.Dirty(Term::kParentheses);
    term.MarkClean(Term::kParentheses);
    if (!dirty.changed) return;
    // The memory is cleared with each new term, which is changed from its start: the first look
    // starts at 0 without windows.
    const auto first = std::lower_bound(memory.windows.begin(),
                                        memory.windows.end(),
                                        dirty.from,
                                        [](const ParenthesisMemory::Window& window,
                                           std::size_t from) { return window.end < from; });
    // Positions from the changed part on may have moved; in front of it they stand.
    const std::size_t unchanged = dirty.from > 0 ? dirty.from - 1 : 0;
    std::size_t open =
        std::min(first != memory.windows.end() ? first->open : memory.next, unchanged);
    memory.windows.erase(first, memory.windows.end());

    const std::string& text = term.Text();
    for (;;) {
        open = text.find('(', open);
        if (open == std::string::npos) {
            memory.next = text.size();
            return;
        }
        const std::size_t length = text.size();
        std::size_t close = open + 1;
        while (close < length && operand.Contains(text[close])) ++close;
        if (close >= length || text[close] != ')') {
            memory.windows.push_back({open, close});
            open = close;
            continue;
        }
        const std::string_view inner(text.data() + open + 1, close - open - 1);

        // The earlier editions convert the inner text only where a function word can stand.
        std::string& prepared = context.scratch().groupText;
        std::string& value = context.scratch().groupValue;
        static constexpr CharSet kChangedByPreparation("!%&PpE");
        if (kChangedByPreparation.ContainsAny(inner) && (edition.operandValues || open >= 4)) {
            PreparedOperand operandText = PrepareOperand(inner, false, edition);
            if (operandText.invalid) {
                memory.windows.push_back({open, close});
                open += 1;
                continue;
            }
            prepared.assign(operandText.text);
        } else {
            prepared.assign(inner);
        }

        std::size_t spanStart = open;
        std::size_t spanEnd = close;
        const std::optional<Function> function =
            open >= 4 ? FindFunction(std::string_view(text).substr(open - 3, 3), edition)
                      : std::nullopt;
        if (function) {
            if (!ApplyFunction(*function, prepared, ReadNumber(prepared), context, value)) {
                memory.windows.push_back({open, close});
                open += 1;
                continue;
            }
            spanStart = open - 3;
        } else {
            if (edition.rewriteParenthesisAsNumber) {
                if (IsPlainNumberText(prepared))
                    value.assign(prepared);  // already as it would be rewritten
                else if (!prepared.empty())
                    AssignNumberText(value, ReadNumber(prepared));
                else
                    value.clear();
            } else {
                value.assign(prepared);
            }
            if (edition.powerBehindParenthesis && close + 1 < length && text[close + 1] == '^' &&
                !value.empty())
                PowerBehindParenthesis(text, context, value, spanEnd);
        }

        // A value with a power behind it is kept together: sgn(-5)^2 is (-1)^2.
        const bool enclosed =
            edition.powerBehindParenthesis && spanEnd + 1 < length && text[spanEnd + 1] == '^';
        if (enclosed) value.insert(0, 1, '(').push_back(')');
        ReplaceAll(value, "E+", "E");
        ReleaseIfLarge(prepared);
        const std::string_view written = TrimBlanks(value);
        // Only an enclosed value can stand as the group stood: every other one drops a bracket.
        if (enclosed && text.compare(spanStart, spanEnd - spanStart + 1, written) == 0) {
            // A plain number before a power whose exponent is no number yet is written back as
            // it stands. That reduces nothing, so the search goes on behind its ")": a group
            // further on may be what makes the exponent a number. Its window reaches over the
            // exponent to the character that ends it, and one further where that is the
            // term's last, whose role a text behind it would change.
            memory.windows.push_back({open, ExponentDeciderEnd(text, close, operand)});
            ReleaseIfLarge(value);
            open = close + 1;
            continue;
        }
        memory.next = spanStart;
        if (!edition.removeDoubleMinus && written.starts_with('-') && spanStart > 0 &&
            text[spanStart - 1] == '-') {
            // The earlier editions know no "--" removal; a negative value landing behind a minus
            // sign ("3-(-2)" as "3+--2") would read as 0, so the two signs cancel here.
            term.Replace(spanStart - 1, spanEnd - spanStart + 2, written.substr(1));
            ReleaseIfLarge(value);
            return;
        }
        term.Replace(spanStart, spanEnd - spanStart + 1, written);
        ReleaseIfLarge(value);
        // At most one group a round; the "--" a negative value may leave behind goes at once.
        if (edition.removeDoubleMinus) term.ReplaceAllWhereChanged(Term::kDoubleMinus, "--", "");
        return;
    }
}

}  // namespace abacor::detail

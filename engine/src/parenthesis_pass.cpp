// The parenthesis pass over the text: in each round at most one group, a "(", a plain operand
// and a ")", becomes its value, with the function word in front of it or the power behind it;
// the "--" a negative value leaves behind a minus sign goes. Its counterparts in the token rounds
// are TokenRounds::Parentheses and TokenRounds::ReduceGroup (token_rounds.cpp); the function
// words, the power behind a group and the brackets before a power are the ones both share
// (reductions.h).

#include <algorithm>

#include "abacor/common/text.h"
#include "context.h"
#include "number.h"
#include "operand.h"
#include "passes.h"
#include "reductions.h"
#include "term.h"
#include "text.h"

namespace abacor::detail {

namespace {

// The power behind the group that ends at `spanEnd`, whose "^" stands right behind it, where
// RaiseGroupValue takes it: `value` becomes the power in brackets and `spanEnd` moves to the
// exponent's last character. The exponent is the run of operand characters behind the "^",
// never the term's last character; it is usable with a delimiter behind it, a digit in it, and
// no letter but a hexadecimal number's or the lone "P". A "%" behind it divides it by 100; a "!"
// is not applied.
void PowerBehindGroup(Term& term, const Edition& edition, std::string& value,
                      std::size_t& spanEnd) {
    const std::size_t length = term.Size();
    const std::size_t exponentStart = spanEnd + 2;
    std::size_t exponentEnd = exponentStart;
    while (exponentEnd + 1 < length && edition.operandChars.Contains(term[exponentEnd]))
        ++exponentEnd;
    std::string_view exponent = term.View(exponentStart, exponentEnd);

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
    if (RaiseGroupValue(value, e)) spanEnd = exponentEnd - 1;
}

// Where the text ends that decides whether the power behind the ")" at `close` can be taken: the
// character that ends the exponent's run of operand characters, or the term's end.
std::size_t ExponentDeciderEnd(const Term& term, std::size_t close, const CharSet& operand) {
    std::size_t end = close + 2;
    while (end + 1 < term.Size() && operand.Contains(term[end])) ++end;
    return end + 1 >= term.Size() ? term.Size() : end;
}

// Where the search for a group starts in this round: at the first "(" whose window reaches the
// part that changed since the pass last looked (`changedFrom` on), or where the last search
// ended; the windows from there on are looked at again and go. The memory is cleared with each
// new term, which is changed from its start: the first look starts at 0 without windows.
struct SearchStart {
    std::size_t open;
    // Where the run of operand characters behind that "(" is still to be read: its characters in
    // front of the changed part still are what they were. (A long operand that grows at its end
    // round by round is then not read again from its start every round.)
    std::size_t run;
};

SearchStart FirstOpenToLookAt(ParenthesisMemory& memory, std::size_t changedFrom) {
    const auto first = std::lower_bound(memory.windows.begin(),
                                        memory.windows.end(),
                                        changedFrom,
                                        [](const ParenthesisMemory::Window& window,
                                           std::size_t from) { return window.end < from; });
    // Positions from the changed part on may have moved; in front of it they stand.
    const std::size_t unchanged = changedFrom > 0 ? changedFrom - 1 : 0;
    SearchStart start{
        std::min(first != memory.windows.end() ? first->open : memory.next, unchanged), 0};
    start.run = start.open + 1;
    if (first != memory.windows.end() && first->open == start.open)
        start.run = std::max(start.run, std::min(first->run, changedFrom));
    memory.windows.erase(first, memory.windows.end());
    return start;
}

// The inner text of a group as the group's value reads it, into `prepared`; false when it holds
// a "!" that cannot be applied, which leaves the group as it stands. The earlier editions convert
// it only where a function word can stand in front of the group (`wordMayStand`).
bool PrepareInnerText(std::string_view inner, bool wordMayStand, const Edition& edition,
                      std::string& prepared) {
    static constexpr CharSet kChangedByPreparation("!%&PpE");
    if (!kChangedByPreparation.ContainsAny(inner) || !(edition.operandValues || wordMayStand)) {
        prepared.assign(inner);
        return true;
    }
    PreparedOperand operand = PrepareOperand(inner, false, edition);
    if (operand.invalid) return false;
    prepared.assign(operand.text);
    return true;
}

// Writes a group's value in place of its span, [spanStart, spanEnd].
void WriteGroup(Term& term, const Edition& edition, std::size_t spanStart, std::size_t spanEnd,
                std::string_view written) {
    if (!edition.removeDoubleMinus && written.starts_with('-') && spanStart > 0 &&
        term[spanStart - 1] == '-') {
        // The earlier editions know no "--" removal; a negative value landing behind a minus
        // sign ("3-(-2)" as "3+--2") would read as 0, so the two signs cancel here.
        term.Replace(spanStart - 1, spanEnd - spanStart + 2, written.substr(1));
        return;
    }
    term.Replace(spanStart, spanEnd - spanStart + 1, written);
    // At most one group a round; the "--" a negative value may leave behind goes at once.
    if (edition.removeDoubleMinus) term.ReplaceAllWhereChanged(Term::kDoubleMinus, "--", "");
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
    const SearchStart start = FirstOpenToLookAt(memory, dirty.from);
    std::size_t open = start.open;

    const std::size_t length = term.Size();
    // Behind the last place where a search found no "(", one can only stand where the text
    // changed since: the search ends behind both.
    std::size_t searchEnd = MovedPosition(memory.openFree, memory.openFreeSize, dirty, length);
    if (searchEnd != std::string::npos) searchEnd = std::max(searchEnd, dirty.to);
    memory.openFree = searchEnd;
    memory.openFreeSize = length;
    for (;;) {
        const std::size_t from = open;
        open = term.Find('(', open, searchEnd);
        if (open == std::string::npos) {
            memory.next = length;
            memory.openFree = std::min(memory.openFree, from);
            return;
        }
        std::size_t close = open == start.open ? start.run : open + 1;
        while (close < length && operand.Contains(term[close])) ++close;
        if (close >= length || term[close] != ')') {
            memory.windows.push_back({open, close, close});
            open = close;
            continue;
        }
        // Valid until the power behind the group is read.
        const std::string_view inner = term.View(open + 1, close);

        std::string& prepared = context.scratch().groupText;
        std::string& value = context.scratch().groupValue;
        if (!PrepareInnerText(inner, open >= 4, edition, prepared)) {
            memory.windows.push_back({open, close, close});
            open += 1;
            continue;
        }

        std::size_t spanStart = open;
        std::size_t spanEnd = close;
        const FunctionWord* function = nullptr;
        if (open >= 4) {
            const char word[3] = {term[open - 3], term[open - 2], term[open - 1]};
            function = FindFunctionWord(std::string_view(word, 3), edition);
        }
        if (function != nullptr) {
            if (!ApplyFunction(
                    function->function, prepared, ReadNumber(prepared), context, value)) {
                memory.windows.push_back({open, close, close});
                open += 1;
                continue;
            }
            spanStart = open - 3;
        } else {
            if (!edition.rewriteParenthesisAsNumber)
                value.assign(prepared);
            else if (!prepared.empty())
                WriteGroupNumber(
                    prepared, [&prepared] { return ReadNumber(prepared); }, value);
            else
                value.clear();
            if (edition.powerBehindParenthesis && close + 1 < length && term[close + 1] == '^' &&
                !value.empty())
                PowerBehindGroup(term, edition, value, spanEnd);
        }

        const bool powerFollows =
            edition.powerBehindParenthesis && spanEnd + 1 < length && term[spanEnd + 1] == '^';
        const std::string_view written = WriteGroupValue(value, powerFollows);
        ReleaseIfLarge(prepared);
        if (powerFollows && spanStart == open && spanEnd == close &&
            IsGroupAgain(written, term.View(open + 1, close))) {
            // The search goes on behind the group's ")": a group further on may be what makes
            // the exponent a number. Its window reaches over the exponent to the character that
            // ends it, and one further where that is the term's last, whose role a text behind
            // it would change.
            memory.windows.push_back({open, ExponentDeciderEnd(term, close, operand), close});
            ReleaseIfLarge(value);
            open = close + 1;
            continue;
        }
        memory.next = spanStart;
        WriteGroup(term, edition, spanStart, spanEnd, written);
        ReleaseIfLarge(value);
        return;
    }
}

}  // namespace abacor::detail

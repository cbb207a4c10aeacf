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
#include "tuning.h"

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
    if (exponentEnd + 1 < length)
        exponentEnd = std::min(term.RunEnd(exponentEnd, edition.operandChars), length - 1);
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
std::size_t ExponentDeciderEnd(Term& term, std::size_t close, const CharSet& operand) {
    std::size_t end = close + 2;
    if (end + 1 < term.Size()) end = std::min(term.RunEnd(end, operand), term.Size() - 1);
    return end + 1 >= term.Size() ? term.Size() : end;
}

// Where the search for a group starts in this round, after the windows that the changes since
// the last round (`dirty`, in a text of `size` characters) reached have gone.
struct SearchStart {
    std::size_t open;
    // Where the run of operand characters behind that "(" is still to be read: its characters in
    // front of the changed part still are what they were. (A long operand that grows at its end
    // round by round is then not read again from its start every round.)
    std::size_t run;
};

SearchStart ForgetChangedWindows(ParenthesisMemory& memory, const ChangeLog::Range& dirty,
                                 std::size_t size) {
    using Window = ParenthesisMemory::Window;
    const std::size_t from = dirty.from;
    // The end of the changed part in the positions of the text as the last round left it; a
    // window decides from three characters in front of its "(" (the function word) on.
    const std::size_t oldSize = memory.size;
    const std::size_t changedEnd = dirty.to + oldSize - size;
    const auto behindChange = [&](const Window& window) {
        return window.open >= changedEnd + kFunctionWordLength;
    };
    bool backKept = memory.backStart != memory.backEnd;
    // The windows behind the changed part stand as they stood, counted from the end; from the
    // front the last ones that reach the changed part go, and those behind it join the ones kept
    // from the end where nothing lies between them.
    Window dropped{ParenthesisMemory::kNone, 0, 0};  // the first "(" whose window went
    const std::size_t backStartAt = oldSize - memory.backStart;
    bool joining = !backKept || memory.frontEnd == backStartAt;
    while (!memory.front.empty() && memory.front.back().end >= from) {
        const Window window = memory.front.back();
        memory.front.pop_back();
        if (joining && behindChange(window)) {
            if (!backKept) {
                memory.backEnd = oldSize - memory.frontEnd;
                backKept = true;
            }
            memory.back.push_front(
                {oldSize - window.open, oldSize - window.end, oldSize - window.run});
            memory.backStart = oldSize - window.open;
        } else {
            joining = false;
            dropped = window;
        }
    }
    memory.frontEnd = std::min({memory.frontEnd, from, dropped.open});
    // From the end, the windows the changed part reached go.
    while (!memory.back.empty() &&
           oldSize - memory.back.front().open < changedEnd + kFunctionWordLength) {
        memory.back.pop_front();
        memory.backStart = memory.back.empty() ? memory.backEnd : memory.back.front().open;
    }
    if (memory.back.empty() || oldSize - memory.backEnd <= changedEnd + kFunctionWordLength) {
        memory.back.clear();
        memory.backStart = memory.backEnd = 0;
    }
    SearchStart start{std::min(memory.frontEnd, from > 0 ? from - 1 : 0), 0};
    start.run = start.open + 1;
    if (dropped.open == start.open) start.run = std::max(start.run, std::min(dropped.run, from));
    return start;
}

// The inner text of a group as the group's value reads it, into `prepared`; false when it holds
// a "!" that cannot be applied, which leaves the group as it stands. The earlier editions convert
// it only where a function word can stand in front of the group (`wordMayStand`).
bool PrepareInnerText(std::string_view inner, bool wordMayStand, const Edition& edition,
                      std::string& prepared) {
    static constexpr CharSet kKeptByPreparation = CharSet("!%&PpE").Complement();
    if (RunLength(inner, kKeptByPreparation) == inner.size() ||
        !(edition.operandValues || wordMayStand)) {
        prepared.assign(inner);
        return true;
    }
    PreparedOperand operand = PrepareOperand(inner, false, edition);
    if (operand.invalid) return false;
    prepared.assign(operand.text);
    return true;
}

// Whether the group [open, close] is a long run of digits whose value is its inner text as it
// stands, in the editions that write a group's value so: no function word in front, no power
// behind. An operand that grows by a digit each round, with a group taken out around it each
// round, is then not read whole every round.
bool IsLongDigitGroupAsItStands(Term& term, std::size_t open, std::size_t close,
                                const Edition& edition) {
    if (edition.rewriteParenthesisAsNumber || edition.removeDoubleMinus ||
        close - open < kLongDigitGroup)
        return false;
    if (edition.powerBehindParenthesis && close + 1 < term.Size() && term[close + 1] == '^')
        return false;
    if (FunctionWordBefore(term, open, edition) != nullptr) return false;
    return term.RunEnd(open + 1, kDigitCharacters) == close;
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
    if (term[spanStart] == '(' && term[spanEnd] == ')' &&
        written == term.View(spanStart + 1, spanEnd)) {
        // A group around its own number text loses just its parentheses. Taken out one by one,
        // the operand in between, which can be thousands of digits long, is neither written again
        // nor counted again.
        term.Replace(spanEnd, 1, {});
        term.Replace(spanStart, 1, {});
    } else {
        term.Replace(spanStart, spanEnd - spanStart + 1, written);
    }
    // At most one group a round; the "--" a negative value may leave behind goes at once.
    if (edition.removeDoubleMinus)
        ReplacePairsWhereChanged(term, ChangeLog::kDoubleMinus, "--", "");
}

// What a group the search found, "(" at `open` and ")" at `close` with a plain operand between,
// comes to: it stays as it is (a "!" that cannot be applied, a function that declines its
// argument), it waits for the exponent behind it to become a number, or it is reduced, and its
// span (with the function word in front, or the power behind) gives way to `written`.
enum class GroupFate { Stays, WaitsForExponent, Reduced };
struct GroupValue {
    GroupFate fate = GroupFate::Stays;
    std::size_t spanStart = 0;
    std::size_t spanEnd = 0;
    std::string_view written;  // in the scratch's groupValue
};

GroupValue ValueOfGroup(Term& term, EvaluationContext& context, std::size_t open,
                        std::size_t close) {
    const Edition& edition = context.edition();
    const std::size_t length = term.Size();
    // Valid until the power behind the group is read.
    const std::string_view inner = term.View(open + 1, close);
    std::string& prepared = context.scratch().groupText;
    std::string& value = context.scratch().groupValue;
    if (!PrepareInnerText(inner, MayHaveFunctionWord(open), edition, prepared)) return {};

    GroupValue group{GroupFate::Reduced, open, close, {}};
    if (const FunctionWord* function = FunctionWordBefore(term, open, edition)) {
        if (!ApplyFunction(function->function, prepared, ReadNumber(prepared), context, value))
            return {};
        group.spanStart = open - kFunctionWordLength;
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
            PowerBehindGroup(term, edition, value, group.spanEnd);
    }

    const bool powerFollows = edition.powerBehindParenthesis && group.spanEnd + 1 < length &&
                              term[group.spanEnd + 1] == '^';
    group.written = WriteGroupValue(value, powerFollows);
    ReleaseIfLarge(prepared);
    if (powerFollows && group.spanStart == open && group.spanEnd == close &&
        IsGroupAgain(group.written, term.View(open + 1, close)))
        group.fate = GroupFate::WaitsForExponent;
    return group;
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
    if (edition.removeDoubleMinus)
        ReplacePairsWhereChanged(term, ChangeLog::kDoubleMinus, "--", "");

    const ChangeLog::Range dirty = term.Changes().Dirty(ChangeLog::kParentheses);
    term.Changes().MarkClean(ChangeLog::kParentheses);
    if (!dirty.changed) return;
    const std::size_t length = term.Size();
    const SearchStart start = ForgetChangedWindows(memory, dirty, length);
    memory.size = length;
    std::size_t open = start.open;
    // Behind the last place where a search found no "(", one can only stand where the text
    // changed since: the search ends behind both.
    std::size_t searchEnd = MovedPosition(memory.openFree, memory.openFreeSize, dirty, length);
    if (searchEnd != std::string::npos) searchEnd = std::max(searchEnd, dirty.to);
    memory.openFree = searchEnd;
    memory.openFreeSize = length;
    // The windows of the "(" passed over join those in front, up to the ones kept from the end;
    // the search goes on behind those, and the windows it passes there join them.
    bool behindKept = false;
    const auto keep = [&](std::size_t at, std::size_t end, std::size_t run) {
        if (behindKept) {
            memory.back.push_back({length - at, length - end, length - run});
            memory.backEnd = length - at - 1;
        } else {
            memory.front.push_back({at, end, run});
            memory.frontEnd = at + 1;
        }
    };
    for (;;) {
        const std::size_t from = open;
        open = term.FindOpen(open, searchEnd);
        if (!behindKept && memory.backStart != memory.backEnd && open != std::string::npos &&
            open >= length - memory.backStart) {
            // Every "(" from here up to the end of the kept windows is one of them.
            memory.frontEnd = length - memory.backStart;
            behindKept = true;
            open = length - memory.backEnd;
            continue;
        }
        if (open == std::string::npos) {
            // No "(" is left to look at: the windows reach the end.
            if (behindKept) {
                memory.backEnd = 0;
            } else {
                memory.frontEnd = length;
                memory.back.clear();
                memory.backStart = memory.backEnd = 0;
            }
            memory.openFree = std::min(memory.openFree, from);
            return;
        }
        std::size_t close = open == start.open ? start.run : open + 1;
        if (close < length) close = term.RunEnd(close, operand);
        if (close >= length || term[close] != ')') {
            keep(open, close, close);
            open = close;
            continue;
        }
        if (IsLongDigitGroupAsItStands(term, open, close, edition)) {
            // Taken out without reading the digits: the group loses its parentheses.
            if (behindKept)
                memory.backEnd = length - open;
            else
                memory.frontEnd = open;
            term.Replace(close, 1, {});
            term.Replace(open, 1, {});
            return;
        }
        const GroupValue group = ValueOfGroup(term, context, open, close);
        if (group.fate == GroupFate::Stays) {
            keep(open, close, close);
            open += 1;
            continue;
        }
        std::string& value = context.scratch().groupValue;
        if (group.fate == GroupFate::WaitsForExponent) {
            // The search goes on behind the group's ")": a group further on may be what makes
            // the exponent a number. Its window reaches over the exponent to the character that
            // ends it, and one further where that is the term's last, whose role a text behind
            // it would change.
            keep(open, ExponentDeciderEnd(term, close, operand), close);
            ReleaseIfLarge(value);
            open = close + 1;
            continue;
        }
        // The search ends in front of the group, whose value is changed text to the next round.
        if (behindKept)
            memory.backEnd = length - group.spanStart;
        else
            memory.frontEnd = group.spanStart;
        WriteGroup(term, edition, group.spanStart, group.spanEnd, group.written);
        ReleaseIfLarge(value);
        return;
    }
}

}  // namespace abacor::detail

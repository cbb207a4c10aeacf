// The rounds over a term of plain numbers, worked on as tokens (the list is token_list.h): the
// fast way for the terms of the full edition that hold nothing else. Its parts are the counterparts
// of the passes over the text, which work out every other term: TokenRounds::RunLevel of the
// arithmetic pass (arithmetic_pass.cpp), TokenRounds::Parentheses and ReduceGroup of the
// parenthesis pass (parenthesis_pass.cpp), and on a short term TokenRounds::Relational of the
// relational pass (relational_pass.cpp); the reductions themselves are the ones both share
// (reductions.h).
//
// Most terms a calculator or a plotter hands in hold nothing but decimal numbers, the five
// operators, parentheses and a few function words. For them the rounds over the text spend most
// of their time moving text: finding operand runs character by character, cutting them out,
// writing values back and keeping track of what changed. Here the same term is a list of tokens,
// each number with the value the arithmetic pass reads from it, and the rounds do on the list
// exactly what the passes do on the text:
//
// - an operator's operands and neighbours are the tokens beside it, and the characters the
//   neighbour tests look at are the first or last characters of those tokens, so the tests see
//   what they see in the text;
// - a group is "(", a number and ")", reduced with its function word or the power behind it;
// - a minus sign in front of a group or a function word is a token of its own, and joins the
//   value that takes the group's place, as it joins it in the text (two minus signs cancel);
// - a comparison and a logical word are tokens of their own in a term of up to 64 characters (a
//   plot's "x>0 and x<2"): the relational pass sees the word as its code character, the
//   arithmetic pass sees its letters, which are never an operator or a delimiter, so an operand
//   beside a word is never reduced, in the list as in the text.
//
// The list holds only what keeps the text and the list in step. Anything else ends the attempt
// before it starts (other letters, comparisons in a longer term, suffixes, hexadecimal numbers,
// two minus signs, an empty group, a number or a group right behind a ")", a number right in
// front of a "(" or a function word, a first group that closes before the end), and so does
// anything the list cannot follow on the way (a value that is not a plain number, a truth value
// that joins a number beside it): the rounds over the text then start from the beginning and
// give the result themselves. A run-time error is no such thing: the list met it at the
// reduction where the text would, and it ends the call as it stands.
//
// Long terms cost time in proportion to their length, however many rounds they take:
// - Each token keeps its slot from the start. A reduction writes its value into the first slot of
//   what it reduces and unlinks the others, so nothing behind it moves; slots stay in the order of
//   the text, and a slot's number says where it stands. An unlinked slot's mark is a blank.
// - Like the passes over the text, each level and the parenthesis search only look again where
//   the list changed since they last looked (the changed part, widened over the tokens that
//   decide an occurrence), and the parenthesis search starts with the first group it has not
//   passed over for good. A level whose blocking set can grow during its scan (the power, and the
//   product with a "/" in the term) also looks at the occurrence that grows it, found from where
//   the last round found it. A short list is looked at whole, which costs less.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "abacor/common/text.h"
#include "context.h"
#include "logical_words.h"
#include "number.h"
#include "operand.h"
#include "passes.h"
#include "reductions.h"
#include "testing.h"
#include "text.h"
#include "token_list.h"
#include "tuning.h"

namespace abacor::detail {
namespace {

// Whether the thread's calls leave every term to the rounds over the text (TokenRoundsOff).
constinit thread_local bool tokenRoundsOff = false;

class TokenRounds : private TokenList {
public:
    TokenRounds(EvaluationContext& context, TokenStorage& storage)
        : TokenList(context.edition(), storage),
          m_context(context),
          m_value(storage.value),
          m_prepared(storage.prepared),
          m_joined(storage.joined) {}

    using TokenList::LoneValue;
    using TokenList::Read;
    using TokenList::WriteText;
    void Run() {
        for (;;) {
            bool changed = false;
            // A level without operators has nothing to do, now or later: reductions only ever
            // take operators away.
            for (unsigned levels = m_levels; levels != 0; levels &= levels - 1)
                changed = RunLevel(std::countr_zero(levels)) || changed;
            changed = Parentheses() || changed;
            if (m_relational && !m_context.basicOnly()) changed = Relational() || changed;
            if (!changed) return;
        }
    }

private:
    bool RunLevel(int level);
    bool Parentheses();
    bool Relational();
    void StandsAlone(std::size_t slot) const;
    bool CompareAll(std::string_view op);
    bool Logic(const LogicalWord& word);
    bool ReduceGroup(std::size_t open);
    // Kept in ReduceGroup's code: most groups of most terms are of this kind.
    [[gnu::always_inline]] inline void ReducePlainNumberGroup(std::size_t open, std::size_t minus);
    void WriteSpan(std::size_t spanStart, std::size_t spanEnd, std::string_view written,
                   std::optional<double> read);

    EvaluationContext& m_context;
    // For each level, where the search for its first occurrence starts, changes aside.
    std::array<std::size_t, 5> m_firstFrom{};
    std::size_t m_groupsFrom = 0;  // where the parenthesis search starts, changes aside
    std::string& m_value;
    std::string& m_prepared;
    std::string& m_joined;
};

bool TokenRounds::RunLevel(int level) {
    const ArithmeticLevel& rule = kArithmeticLevels[level];
    const auto watcher = static_cast<std::size_t>(level);
    // An occurrence whose tokens did not change since the level last looked is as unreducible as
    // it was then: it is decided by two tokens in front of the operator and three behind it. A
    // short list is looked at whole: its searches cost a few instructions, the bookkeeping more.
    const Changed changed = m_small ? Changed{} : Take(watcher);
    std::size_t from = 1;
    std::size_t until = m_end - 1;
    if (!m_small) {
        from = changed.Any() ? std::max<std::size_t>(Before(changed.from, kLevelReach), 1) : m_end;
        until = changed.Any() ? Behind(changed.to, kLevelReach) : 0;
    }
    const CharSet& delimiter = m_edition.delimiterChars;
    bool grown = false;
    bool reduced = false;
    // The value takes the left operand's slot. Only the operator in front of it has a new
    // operand; the occurrences behind it that its tokens decide are looked at too. Gives the
    // slot in front of the value, where the scan goes on.
    std::optional<double> read;  // the value's, as its text reads, where it is known
    const auto reduce = [&](std::size_t op) {
        const std::size_t leftOperand = Previous(op);
        SetNumber(leftOperand, m_value, read);
        Unlink(op);
        Unlink(Next(leftOperand));
        MarkChanged(leftOperand, leftOperand);
        reduced = true;
        if (!m_small) until = std::max(until, Behind(leftOperand, kLevelReach));
        return Previous(leftOperand);
    };
    const auto tryReduce = [&](std::size_t op) {
        const Side right = RightOf(op);
        const Side left = LeftOf(op);
        return NeighboursAllow(rule, grown, delimiter, left.beyond, right.beyond) && left.number &&
               right.number &&
               ComputeOperation(
                   level, Value(Previous(op)), Value(Next(op)), m_edition, m_value, &read) ==
                   Outcome::Reduced;
    };

    // A level whose blocking set grows (the power, and the product with a "/" in the list) grows
    // it with the first occurrence of each scan that passes the first test. That one is tested
    // with the set as it was, so it can be reduced where no other occurrence could, and every
    // other one with the grown set, which only its own tokens decide. The occurrences in front of
    // it fail the first test even with the smaller set, so they stay as they are until their own
    // tokens change, and the next round's search for the first one starts where this one's did.
    const bool grows = rule.grows != 0 && (level == 0 || m_operators[2] > 0);
    // A short list is looked at whole, as a scan of the text does: its first occurrence grows the
    // set as the scan meets it, and the search for it would cost more than the few tokens it
    // saves.
    if (grows && !m_small) {
        // In the changed part first, then from where the last round found it: the occurrences
        // between the two are as they were, and failed the first test then.
        const auto find = [this, &rule](std::size_t at, std::size_t last) {
            for (at = Find(at, last, rule.op); at != m_end; at = Find(Next(at), last, rule.op))
                if (!rule.blocking.Contains(RightOf(at).beyond)) return at;
            return m_end;
        };
        std::size_t first = m_end;
        if (changed.Any() && from < m_firstFrom[watcher]) first = find(from, until);
        if (first == m_end) first = find(m_firstFrom[watcher], m_end - 1);
        m_firstFrom[watcher] = first;
        // Without it nothing passes the first test, and the set does not grow.
        if (first == m_end) return false;
        if (tryReduce(first)) from = std::min(from, reduce(first));
        grown = true;
    }

    for (;;) {
        const std::size_t op = Find(from, until, rule.op);
        if (op == m_end) break;
        from = tryReduce(op) ? reduce(op) : Next(op);
    }
    // The level looked at its own reductions as it went.
    if (!m_small) Skip(watcher);
    return reduced;
}

bool TokenRounds::Parentheses() {
    // The first group in [from, until] that can be reduced is reduced.
    const auto search = [this](std::size_t from, std::size_t until) {
        for (std::size_t open = Find(from, until, '('); open != m_end;
             open = Find(Next(open), until, '(')) {
            const std::size_t inner = Next(open);
            if (m_marks[inner] == 'n' && Next(inner) < m_end && m_marks[Next(inner)] == ')' &&
                ReduceGroup(open))
                return true;
        }
        return false;
    };
    // The groups in front of m_groupsFrom were found unreducible, and stay so unless the list
    // changed around them, up to kGroupReach tokens in front of a change and one behind it.
    if (m_small) {
        // A short list is searched from the first group a change may reach on, in one go.
        const std::size_t changedFrom =
            std::exchange(m_groupChangeFrom, std::numeric_limits<std::size_t>::max());
        const std::size_t from = changedFrom < m_end
                                     ? std::min(m_groupsFrom, Before(changedFrom, kGroupReach))
                                     : m_groupsFrom;
        if (from < m_end && search(from, m_end - 1)) return true;
        m_groupsFrom = m_end;
        return false;
    }
    const Changed changed = Take(kParenthesisWatcher);
    if (changed.Any()) {
        const std::size_t from = Before(changed.from, kGroupReach);
        const std::size_t until = Behind(changed.to, 1);
        if (from < m_groupsFrom) {
            if (until + 1 >= m_groupsFrom) {
                m_groupsFrom = from;
            } else if (search(from, until)) {
                return true;
            }
        }
    }
    if (m_groupsFrom < m_end && search(m_groupsFrom, m_end - 1)) return true;
    m_groupsFrom = m_end;
    return false;
}

// A value the relational pass wrote, that joins a number or a group beside it in the text
// ("2" and "not 0" become "21"): the list cannot follow that, and the text takes over.
void TokenRounds::StandsAlone(std::size_t slot) const {
    const char before = m_marks[Previous(slot)];
    const std::size_t next = Next(slot);
    const char after = next < m_end ? m_marks[next] : ')';
    if (before == 'n' || before == ')' || after == 'n' || after == '(' || after == 'w' ||
        after == 'm')
        throw Abandon{};
}

// The relational pass of one round, as the pass over the text makes it: the comparisons of one
// group (the two-character ones while any is in the list, else the one-character ones), each
// from left to right, then the logical words from the weakest to the strongest.
bool TokenRounds::Relational() {
    bool changed = false;
    if (m_pairs > 0) {
        for (std::size_t index = 0; index < std::size(kTwoCharacterComparisons); ++index)
            if ((m_comparisons >> index & 1) != 0)
                changed = CompareAll(kTwoCharacterComparisons[index]) || changed;
    } else {
        for (std::size_t index = 0; index < std::size(kOneCharacterComparisons); ++index)
            if ((m_comparisons >> (8 + index) & 1) != 0)
                changed = CompareAll(kOneCharacterComparisons[index]) || changed;
    }
    for (const LogicalWord& word : kLogicalWords)
        if ((m_words >> static_cast<unsigned char>(word.code) & 1) != 0)
            changed = Logic(word) || changed;
    return changed;
}

// Every comparison `op` between two numbers whose neighbours allow it becomes "1" or "0": not
// behind a ")" or an operator, nor in front of a "(" or an operator. The one on the left of the
// next comparison is the value.
bool TokenRounds::CompareAll(std::string_view op) {
    bool reduced = false;
    for (std::size_t at = Find(1, m_end - 1, 'c'); at != m_end;) {
        const std::size_t left = Previous(at);
        const std::size_t right = Next(at);
        if (m_tokens[at].Text() != op || m_marks[left] != 'n' ||
            kNotBeforeComparison.Contains(m_tokens[Previous(left)].Last())) {
            at = Find(Next(at), m_end - 1, 'c');
            continue;
        }
        // A minus sign in front of a function word whose group has not gone yet is an operand
        // of its own to the text, "-" before the word's first letter where that letter is no
        // operand character ("1<-int(<0)" becomes "0int(<0)"): the list cannot follow that.
        if (m_marks[right] == 'm' && m_marks[Next(right)] == 'w' &&
            !m_edition.operandChars.Contains(m_tokens[Next(right)].text[0]))
            throw Abandon{};
        if (m_marks[right] != 'n' || kNotAfterComparison.Contains(m_tokens[Next(right)].First())) {
            at = Find(Next(at), m_end - 1, 'c');
            continue;
        }
        const bool truth = Compare(op, Value(left), Value(right));
        SetNumber(left, truth ? "1" : "0", truth ? 1.0 : 0.0);
        Unlink(at);
        Unlink(right);
        StandsAlone(left);
        MarkChanged(left, left);
        reduced = true;
        at = Find(Next(left), m_end - 1, 'c');
    }
    return reduced;
}

// Every occurrence of a logical word between truth digits ("0" or "1") whose neighbours bind
// less strongly (a lower code on the left, none stronger on the right), or with one digit behind
// it for "not", becomes the digit of its truth table. As over the text, the search goes on
// behind the character that followed a reduced word's right operand.
bool TokenRounds::Logic(const LogicalWord& word) {
    const auto truth = [this](std::size_t slot) {
        const Token& token = m_tokens[slot];
        return m_marks[slot] == 'n' && token.length == 1 &&
               (token.text[0] == '0' || token.text[0] == '1');
    };
    const auto code = static_cast<unsigned char>(word.code);
    const auto weaker = [this](std::size_t slot, unsigned char than, bool same) {
        if (m_marks[slot] != 'l') return false;
        const auto other = static_cast<unsigned char>(m_tokens[slot].op);
        return same ? other <= than : other < than;
    };
    bool reduced = false;
    for (std::size_t at = Find(1, m_end - 1, 'l'); at != m_end;) {
        if (static_cast<unsigned char>(m_tokens[at].op) != code) {
            at = Find(Next(at), m_end - 1, 'l');
            continue;
        }
        if (word.Unary()) {
            const std::size_t digit = Next(at);
            const std::size_t after = digit < m_end ? Next(digit) : m_end;
            if (truth(digit) && after < m_end && (m_marks[after] == ')' || m_marks[after] == 'l')) {
                const char value =
                    word.truth[static_cast<std::size_t>(m_tokens[digit].text[0] - '0')];
                SetNumber(at, std::string_view(&value, 1), value - '0');
                Unlink(digit);
                StandsAlone(at);
                MarkChanged(at, at);
                reduced = true;
            }
            at = Find(Next(at), m_end - 1, 'l');
            continue;
        }
        const std::size_t left = Previous(at);
        const std::size_t right = Next(at);
        if (truth(left) && truth(right) &&
            (m_marks[Previous(left)] == '(' || weaker(Previous(left), code, false)) &&
            (m_marks[Next(right)] == ')' || weaker(Next(right), code, true))) {
            const std::size_t row = 2 * static_cast<std::size_t>(m_tokens[left].text[0] - '0') +
                                    static_cast<std::size_t>(m_tokens[right].text[0] - '0');
            const char value = word.truth[row];
            SetNumber(left, std::string_view(&value, 1), value - '0');
            Unlink(at);
            Unlink(right);
            StandsAlone(left);
            MarkChanged(left, left);
            reduced = true;
            // The search goes on one character behind the value's neighbour.
            const std::size_t neighbour = Next(left);
            at = neighbour < m_end ? Find(Next(neighbour), m_end - 1, 'l') : m_end;
            continue;
        }
        at = Find(Next(at), m_end - 1, 'l');
    }
    return reduced;
}

// The group at `open`, as the parenthesis pass reduces it; false when it stays as it is.
bool TokenRounds::ReduceGroup(std::size_t open) {
    const std::size_t innerSlot = Next(open);
    const std::size_t close = Next(innerSlot);
    const std::size_t before = open > 0 ? Previous(open) : m_end;
    const bool word = before < m_end && m_marks[before] == 'w';
    const std::size_t caret = Next(close);
    const std::string_view inner = m_tokens[innerSlot].Text();
    if (!word && !IsOperator(caret, '^') && IsPlain(innerSlot)) {
        ReducePlainNumberGroup(open, before < m_end && m_marks[before] == 'm' ? before : m_end);
        return true;
    }

    std::string_view prepared = inner;
    double x = 0;
    if (inner.find('E') != std::string_view::npos) {
        PreparedOperand operand = PrepareOperand(inner, false, m_edition);
        if (operand.invalid) return false;
        m_prepared = std::move(operand.text);
        prepared = m_prepared;
        x = ReadNumber(prepared);
    } else {
        x = Value(innerSlot);
    }
    std::size_t spanStart = open;
    std::size_t spanEnd = close;
    bool power = false;
    std::optional<double> read;  // the value's, as its text reads, where it is known
    if (word) {
        if (!ApplyFunction(m_tokens[before].function, prepared, x, m_context, m_value, &read))
            return false;
        spanStart = before;
    } else {
        WriteGroupNumber(
            prepared, [x] { return x; }, m_value);
        // The power behind the group: its exponent is the number behind the "^", with a
        // delimiter behind it.
        if (IsOperator(caret, '^')) {
            const std::size_t exponent = Next(caret);
            if (m_marks[exponent] == 'n' &&
                m_edition.delimiterChars.Contains(m_tokens[Next(exponent)].First()) &&
                RaiseGroupValue(m_value, Value(exponent))) {
                spanEnd = exponent;
                power = true;
            }
        }
    }
    const bool powerFollows = IsOperator(Next(spanEnd), '^');
    const std::string_view written = WriteGroupValue(m_value, powerFollows);
    if (powerFollows && !word && !power && IsGroupAgain(written, inner)) return false;
    WriteSpan(spanStart, spanEnd, written, read);
    return true;
}

// The plainest group, a number as it would be written anyway with neither a function word in
// front nor a power behind: its parentheses go, and the number stays as it is, value and all.
// `minus` is the slot of a minus sign in front of the group, or m_end.
void TokenRounds::ReducePlainNumberGroup(std::size_t open, std::size_t minus) {
    const std::size_t innerSlot = Next(open);
    Token number = m_tokens[innerSlot];
    if (minus < m_end) {
        // The minus sign in front joins it, or cancels its own.
        const std::string_view inner = number.Text();
        if (inner.starts_with('-')) {
            ++number.text;
            --number.length;
        } else {
            if (number.length == kLongestNumberText) throw Abandon{};
            m_joined.assign(1, '-').append(inner);
            number.text = m_texts.Keep(m_joined);
            ++number.length;
        }
        // A sign is read apart from the digits, so the value only changes its sign.
        number.value = -number.value;
        number.plain = Plain::Unknown;
    }
    // The number takes the slot where the group (and the minus sign) began.
    const std::size_t start = minus < m_end ? minus : open;
    const std::size_t close = Next(innerSlot);
    m_tokens[start] = number;
    SetMark(start, 'n');
    if (minus < m_end) Unlink(open);
    Unlink(innerSlot);
    Unlink(close);
    MarkChanged(start, start);
    m_groupsFrom = start;
}

// The tokens from `spanStart` to `spanEnd` (a group, with its function word or its power) give
// way to the written value: a number inside as many parentheses as enclose it. `read` is the
// value the number reads as, where the writer knew it; then the number is one as written.
void TokenRounds::WriteSpan(std::size_t spanStart, std::size_t spanEnd, std::string_view written,
                            std::optional<double> read) {
    std::size_t depth = 0;
    while (depth < written.size() && written[depth] == '(') ++depth;
    if (written.size() < 2 * depth + 1) throw Abandon{};
    std::string_view number = written.substr(depth, written.size() - 2 * depth);
    if (written.find_first_not_of(')', depth + number.size()) != std::string_view::npos)
        throw Abandon{};
    // A minus sign in front joins a value that is not enclosed; two minus signs cancel.
    if (depth == 0 && spanStart > 0 && m_marks[Previous(spanStart)] == 'm') {
        spanStart = Previous(spanStart);
        // A sign is read apart from the digits, so the value only changes its sign.
        if (read) read = -*read;
        if (number.starts_with('-')) {
            number.remove_prefix(1);
        } else {
            m_joined.assign(1, '-').append(number);
            number = m_joined;
        }
    }
    // The span's first slots take the value; there are always enough of them (a group is three
    // tokens, a function four, a power five), and the rest are unlinked.
    const std::size_t needed = 2 * depth + 1;
    std::size_t slot = spanStart;
    std::size_t last = spanStart;
    for (std::size_t index = 0;; ++index) {
        const std::size_t following = slot == spanEnd ? m_end : Next(slot);
        if (index < depth) {
            SetKind(slot, Kind::Open);
        } else if (index == depth) {
            SetNumber(slot, number, read);
        } else if (index < needed) {
            SetKind(slot, Kind::Close);
        } else {
            Unlink(slot);
        }
        if (index < needed) last = slot;
        if (following == m_end) {
            if (index + 1 < needed) throw Abandon{};
            break;
        }
        slot = following;
    }
    MarkChanged(spanStart, last);
    m_groupsFrom = spanStart;
}

}  // namespace

TokenRoundsOff::TokenRoundsOff() : m_previous(tokenRoundsOff) {
    tokenRoundsOff = true;
}

TokenRoundsOff::~TokenRoundsOff() {
    tokenRoundsOff = m_previous;
}

bool ReduceAsTokens(std::string_view term, EvaluationContext& context, std::string& result,
                    std::optional<double>* value) {
    if (!context.edition().tokenRounds || tokenRoundsOff) return false;
    thread_local TokenStorage storage;
    storage.ReleaseIfLarge(term.size());
    try {
        TokenRounds rounds(context, storage);
        if (!rounds.Read(term)) return false;
        rounds.Run();
        rounds.WriteText(result);
        if (value != nullptr) *value = rounds.LoneValue();
        return true;
    } catch (const Abandon&) {
    }
    return false;
}

}  // namespace abacor::detail

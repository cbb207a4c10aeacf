// The rounds over a term of plain numbers, worked on as tokens: the fast way for the terms of
// the full edition that hold nothing else. Its parts are the counterparts of the passes over the
// text, which work out every other term: TokenRounds::RunLevel of the arithmetic pass
// (arithmetic_pass.cpp), TokenRounds::Parentheses and ReduceGroup of the parenthesis pass
// (parenthesis_pass.cpp), and on a short term TokenRounds::Relational of the relational pass
// (relational_pass.cpp); the reductions themselves are the ones both share (reductions.h).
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
#include "tuning.h"

namespace abacor::detail {

namespace {

// The attempt cannot go on: the rounds over the text take over.
struct Abandon {};

// Whether the thread's calls leave every term to the rounds over the text (TokenRoundsOff).
constinit thread_local bool tokenRoundsOff = false;

// Comparison and Logical stand for a comparison ("<", "<=", "<>", ...) and a logical word
// ("and", "not", ...); a short term takes them on (kRelationalUpTo).
enum class Kind : std::uint8_t { Number, Open, Close, Operator, Minus, Word, Comparison, Logical };

enum class Plain : std::uint8_t { Unknown, Yes, No };

// Small: long terms have many of them.
struct Token {
    const char* text;  // a number's or a word's text, in the term or in the written texts
    double value;      // a number's value as the arithmetic pass reads it
    Kind kind;
    char op;              // an operator's character, a logical word's code
    std::uint8_t length;  // of a number's, a word's, a comparison's or a logical word's text
    bool read;            // whether `value` holds the number's value yet
    Plain plain;          // whether a number's text is already written as its value is
    Function function;    // a word's

    std::string_view Text() const { return {text, length}; }
    bool HasText() const { return kind >= Kind::Word || kind == Kind::Number; }
    // The characters the arithmetic pass sees at its ends: a logical word's letters, which are
    // never a delimiter nor an operator.
    char First() const {
        switch (kind) {
        case Kind::Number:
        case Kind::Word:
        case Kind::Comparison:
        case Kind::Logical: return text[0];
        case Kind::Open: return '(';
        case Kind::Close: return ')';
        case Kind::Minus: return '-';
        case Kind::Operator: return op;
        }
        return '\0';
    }
    char Last() const { return HasText() ? text[length - 1] : First(); }
};

// The function words whose value depends on the argument alone and is a decimal number.
bool IsPureNumberFunction(Function function) {
    switch (function) {
    case Function::Log:
    case Function::Sqr:
    case Function::Sin:
    case Function::Cos:
    case Function::Tan:
    case Function::Atn:
    case Function::Int:
    case Function::Cnt:
    case Function::Abs:
    case Function::Sgn:
    case Function::Fac:
    case Function::Fix:
    case Function::Frc: return true;
    default: return false;
    }
}

// A comparison's bit: its place in kTwoCharacterComparisons, or 8 more in
// kOneCharacterComparisons.
std::uint32_t ComparisonBit(std::string_view op) {
    for (std::size_t index = 0; index < std::size(kTwoCharacterComparisons); ++index)
        if (op == kTwoCharacterComparisons[index]) return 1U << index;
    for (std::size_t index = 0; index < std::size(kOneCharacterComparisons); ++index)
        if (op == kOneCharacterComparisons[index]) return 1U << (8 + index);
    return 0;
}

// The characters of the comparisons.
constexpr bool IsComparisonCharacter(char c) {
    return c == '<' || c == '>' || c == '=' || c == '|';
}

// An operator's level; every other character counts as the last level's, as only operators are
// ever counted.
constexpr std::array<std::uint8_t, 256> kLevelOf = [] {
    std::array<std::uint8_t, 256> levels{};
    levels.fill(4);
    for (std::uint8_t level = 0; level < 5; ++level)
        levels[static_cast<unsigned char>(kArithmeticLevels[level].op)] = level;
    return levels;
}();

// The marks the searches look for, "(" and the operators, each with its mask in a small list.
constexpr std::size_t kTrackedMarks = 8;
constexpr std::uint8_t kUntracked = 0xFF;
constexpr std::array<std::uint8_t, 256> kMaskOf = [] {
    std::array<std::uint8_t, 256> masks{};
    masks.fill(kUntracked);
    std::uint8_t index = 0;
    for (const char c : std::string_view("(^*/#+cl"))
        masks[static_cast<unsigned char>(c)] = index++;
    return masks;
}();

// The texts of the values the rounds write, in blocks that never move.
class WrittenTexts {
public:
    const char* Keep(std::string_view text) {
        if (m_current == m_blocks.size() || m_used + text.size() > kTextBlock) {
            if (m_current < m_blocks.size()) ++m_current;
            if (m_current == m_blocks.size())
                m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kTextBlock));
            m_used = 0;
        }
        char* kept = m_blocks[m_current].get() + m_used;
        std::memcpy(kept, text.data(), text.size());
        m_used += text.size();
        return kept;
    }
    // The blocks are used again from the first on.
    void Clear() {
        m_current = 0;
        m_used = 0;
    }
    std::size_t Blocks() const { return m_blocks.size(); }

private:
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_current = 0;  // the block being filled, if there is one
    std::size_t m_used = 0;     // of it
};

// Slots [first, last] that a reduction changed.
struct ChangedSlots {
    std::uint32_t first;
    std::uint32_t last;
};

// The lists of one thread, kept from term to term so that a short term allocates nothing. A long
// term's are kept while long terms follow (each keystroke in a long input line evaluates it
// again) and given back by the first short one. They only ever grow: the rounds keep their own
// count of the slots in use.
struct TokenStorage {
    // Slots are written before they are read, and a term the list cannot take leaves most of
    // them untouched: they are allocated without being filled.
    std::unique_ptr<Token[]> tokens;
    std::unique_ptr<char[]> marks;
    std::unique_ptr<std::uint32_t[]> next;
    std::unique_ptr<std::uint32_t[]> previous;
    std::size_t slots = 0;
    std::vector<ChangedSlots> changes;
    WrittenTexts texts;
    // Room for the value being written, kept so that a long value text allocates once a thread.
    std::string value;
    std::string prepared;
    std::string joined;

    // Room for `count` slots.
    void Prepare(std::size_t count) {
        texts.Clear();
        changes.clear();
        if (slots >= count) return;
        tokens = std::make_unique_for_overwrite<Token[]>(count);
        marks = std::make_unique_for_overwrite<char[]>(count);
        next = std::make_unique_for_overwrite<std::uint32_t[]>(count);
        previous = std::make_unique_for_overwrite<std::uint32_t[]>(count);
        slots = count;
    }
    // Before a term of `size` characters.
    void ReleaseIfLarge(std::size_t size) {
        if (size <= kKeptSlots && (slots > kKeptSlots || texts.Blocks() > kKeptTextBlocks))
            *this = TokenStorage();
    }
};

class TokenRounds {
public:
    TokenRounds(EvaluationContext& context, TokenStorage& storage)
        : m_context(context),
          m_edition(context.edition()),
          m_texts(storage.texts),
          m_storage(storage),
          m_changes(storage.changes),
          m_value(storage.value),
          m_prepared(storage.prepared),
          m_joined(storage.joined) {}

    // Whether the term is one the list can follow; reads it into the list.
    bool Read(std::string_view term);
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
    // The list as text, into `text`. Most results are a short number, which needs no allocation
    // at all, and a caller that keeps its text from call to call needs none for a longer one.
    void WriteText(std::string& text) const {
        std::size_t size = 0;
        for (std::size_t at = 0; at < m_end; at = m_next[at]) {
            const Token& token = m_tokens[at];
            size += token.HasText() ? token.length : 1;
        }
        text.clear();
        text.reserve(size);
        for (std::size_t at = 0; at < m_end; at = m_next[at]) {
            const Token& token = m_tokens[at];
            if (token.HasText())
                text.append(token.Text());
            else
                text.push_back(token.First());
        }
    }
    // The value of the list's lone number, when the list is one number whose value is known.
    std::optional<double> LoneValue() const {
        if (m_end == 0 || m_next[0] != m_end) return std::nullopt;
        const Token& token = m_tokens[0];
        if (token.kind != Kind::Number || !token.read) return std::nullopt;
        return token.value;
    }

private:
    // What an operand test sees on one side of an operator: whether the operand is a number,
    // and the character beyond it.
    struct Side {
        bool number;
        char beyond;
    };

    // The part of the list a pass has to look at again: slots [from, to], none while from > to.
    struct Changed {
        std::size_t from = std::numeric_limits<std::size_t>::max();
        std::size_t to = 0;

        bool Any() const { return from <= to; }
        void Add(std::size_t first, std::size_t last) {
            from = std::min(from, first);
            to = std::max(to, last);
        }
    };
    static constexpr std::size_t kParenthesisWatcher = 5;  // after the five levels

    // The part that changed since the watcher last looked; it has seen all of it now.
    Changed Take(std::size_t watcher) {
        Changed changed;
        for (std::size_t at = m_seen[watcher]; at < m_changes.size(); ++at)
            changed.Add(m_changes[at].first, m_changes[at].last);
        m_seen[watcher] = m_changes.size();
        return changed;
    }
    void Skip(std::size_t watcher) { m_seen[watcher] = m_changes.size(); }

    void Push(Kind kind, char op = '\0') {
        const std::size_t at = m_end++;
        m_tokens[at] = Token{nullptr, 0, kind, op, 0, false, Plain::Unknown, Function::Log};
        // A new slot holds no bit yet.
        const char mark = Mark(kind, op);
        m_marks[at] = mark;
        const std::uint8_t mask = kMaskOf[static_cast<unsigned char>(mark)];
        if (m_small && mask != kUntracked) m_masks[mask] |= std::uint64_t{1} << at;
        m_next[at] = static_cast<std::uint32_t>(at + 1);
        m_previous[at] = static_cast<std::uint32_t>(at - 1);  // wraps for the first
        if (kind == Kind::Operator) {
            const std::uint8_t level = kLevelOf[static_cast<unsigned char>(op)];
            ++m_operators[level];
            m_levels |= 1U << level;
        }
    }
    // A slot's mark, and its bit in the small list's masks.
    void SetMark(std::size_t at, char mark) {
        if (m_small) {
            const std::uint64_t bit = std::uint64_t{1} << at;
            const std::uint8_t old = kMaskOf[static_cast<unsigned char>(m_marks[at])];
            if (old != kUntracked) m_masks[old] &= ~bit;
            const std::uint8_t now = kMaskOf[static_cast<unsigned char>(mark)];
            if (now != kUntracked) m_masks[now] |= bit;
        }
        m_marks[at] = mark;
    }
    // The character that stands for a token in `m_marks`.
    static char Mark(Kind kind, char op) {
        switch (kind) {
        case Kind::Number: return 'n';
        case Kind::Open: return '(';
        case Kind::Close: return ')';
        case Kind::Operator: return op;
        case Kind::Minus: return 'm';
        case Kind::Word: return 'w';
        case Kind::Comparison: return 'c';
        case Kind::Logical: return 'l';
        }
        return '\0';
    }
    void SetKind(std::size_t at, Kind kind) {
        if (m_tokens[at].kind == Kind::Operator) Uncount(m_tokens[at].op);
        m_tokens[at].kind = kind;
        SetMark(at, Mark(kind, '\0'));
    }
    // `read` is the value of a text its writer wrote as a number; a text without it is looked
    // at, and must be a number.
    void SetNumber(std::size_t at, std::string_view text, std::optional<double> read) {
        if (text.size() > kLongestNumberText) throw Abandon{};
        DecimalText decimal;
        if (read) {
            decimal.valueKnown = true;
            decimal.value = *read;
        } else {
            decimal = ScanDecimal(text);
            if (!decimal.decimal) throw Abandon{};
        }
        SetKind(at, Kind::Number);
        Token& token = m_tokens[at];
        token.length = static_cast<std::uint8_t>(text.size());
        token.text = m_texts.Keep(text);
        token.read = decimal.valueKnown;
        token.value = decimal.value;
        token.plain = read ? Plain::Unknown : decimal.plain ? Plain::Yes : Plain::No;
    }
    // Whether a number's text is the one its value is written as, looked at when first asked.
    bool IsPlain(std::size_t at) {
        Token& token = m_tokens[at];
        if (token.plain == Plain::Unknown)
            token.plain = IsPlainNumberText(token.Text()) ? Plain::Yes : Plain::No;
        return token.plain == Plain::Yes;
    }
    // A number's value, read when it is first asked for.
    double Value(std::size_t at) {
        Token& token = m_tokens[at];
        if (!token.read) {
            token.value = ReadNumber(token.Text());
            token.read = true;
        }
        return token.value;
    }
    // One operator fewer in the list.
    void Uncount(char op) {
        const std::uint8_t level = kLevelOf[static_cast<unsigned char>(op)];
        if (--m_operators[level] == 0) m_levels &= ~(1U << level);
    }
    std::size_t Next(std::size_t at) const { return m_next[at]; }
    std::size_t Previous(std::size_t at) const { return m_previous[at]; }
    bool IsOperator(std::size_t at, char op) const { return at < m_end && m_marks[at] == op; }
    // Takes a token out of the list; the first one is never taken out.
    void Unlink(std::size_t at) {
        if (m_tokens[at].kind == Kind::Operator) Uncount(m_tokens[at].op);
        if (m_tokens[at].kind == Kind::Comparison && m_tokens[at].length == 2) --m_pairs;
        SetMark(at, ' ');
        m_next[m_previous[at]] = m_next[at];
        if (m_next[at] < m_end) m_previous[m_next[at]] = m_previous[at];
    }
    // Every pass has to look at the slots [first, last] again. The changes are logged once, and
    // each pass reads those it has not seen when it looks. A short list's levels look at all of
    // it every time, and its parenthesis search only needs the first slot that changed.
    void MarkChanged(std::size_t first, std::size_t last) {
        if (m_small)
            m_groupChangeFrom = std::min(m_groupChangeFrom, first);
        else
            m_changes.push_back(
                {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)});
    }
    // `count` tokens in front of the slot, or the first; the slot may have been unlinked since.
    std::size_t Before(std::size_t at, int count) const {
        while (at > 0 && m_marks[at] == ' ') at = m_previous[at];
        for (; count > 0 && at > 0; --count) at = m_previous[at];
        return at;
    }
    // `count` tokens behind the slot, or the last.
    std::size_t Behind(std::size_t at, int count) const {
        while (at < m_end && m_marks[at] == ' ') at = m_next[at];
        for (; count > 0 && at < m_end && m_next[at] < m_end; --count) at = m_next[at];
        return std::min(at, m_end - 1);
    }

    // The first token at or behind slot `at` and up to slot `until` whose mark is `mark`, or
    // m_end. A short stretch of slots is searched at once, unlinked ones and all; a long one is
    // walked token by token, as the slots of a long term's reduced parts pile up in it.
    std::size_t Find(std::size_t at, std::size_t until, char mark) const {
        if (at > until) return m_end;
        if (m_small) {
            // One bit a slot: the first one set in [at, until].
            const std::uint64_t below = (std::uint64_t{2} << until) - 1;  // all for 63
            const std::uint64_t found = m_masks[kMaskOf[static_cast<unsigned char>(mark)]] & below &
                                        (~std::uint64_t{0} << at);
            return found == 0 ? m_end : static_cast<std::size_t>(std::countr_zero(found));
        }
        if (until - at < kSlotBySlot) {
            for (; at <= until; ++at)
                if (m_marks[at] == mark) return at;
            return m_end;
        }
        if (until - at < kMarksByMemchr) {
            const void* found = std::memchr(&m_marks[at], mark, until + 1 - at);
            return found == nullptr
                       ? m_end
                       : static_cast<std::size_t>(static_cast<const char*>(found) - m_marks);
        }
        // An unlinked slot's link leads to tokens that were beside it, or further on.
        while (at < m_end && m_marks[at] == ' ') at = m_next[at];
        for (; at <= until && at < m_end; at = m_next[at])
            if (m_marks[at] == mark) return at;
        return m_end;
    }

    // A word's run of operand characters from its start (a minus in front of it included), and
    // the character that ends the run, which is the "(" behind it when the run takes the word.
    char BeyondWordRun(const Token& word) const {
        std::size_t run = 0;
        while (run < word.length && m_edition.operandChars.Contains(word.text[run])) ++run;
        return run < word.length ? word.text[run] : '(';
    }
    // Behind an operator stands a token; it is never the last, which is the enclosing ")".
    Side RightOf(std::size_t op) const {
        const std::size_t right = Next(op);
        const Token& next = m_tokens[right];
        switch (next.kind) {
        case Kind::Number: return {true, m_tokens[Next(right)].First()};
        case Kind::Word: return {false, BeyondWordRun(next)};
        case Kind::Minus: {
            const Token& after = m_tokens[Next(right)];
            return {false, after.kind == Kind::Word ? BeyondWordRun(after) : after.First()};
        }
        default: return {false, next.First()};
        }
    }
    // In front of an operator stands a number, a ")", an operator or a "(": a minus sign and a
    // word only stand in front of a group, and the first token is the enclosing "(".
    Side LeftOf(std::size_t op) const {
        const std::size_t left = Previous(op);
        const Token& previous = m_tokens[left];
        if (previous.kind == Kind::Number) return {true, m_tokens[Previous(left)].Last()};
        return {false, previous.Last()};
    }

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
    const Edition& m_edition;
    // The storage's slots, once Read has made room.
    Token* m_tokens = nullptr;
    // One character a slot, for the searches: the operator, "(", ")", or "n", "m" and "w" for a
    // number, a minus sign and a word; a blank once the slot is unlinked.
    char* m_marks = nullptr;
    std::uint32_t* m_next = nullptr;      // the next token's slot, m_end behind the last
    std::uint32_t* m_previous = nullptr;  // the previous token's slot
    WrittenTexts& m_texts;
    TokenStorage& m_storage;
    std::size_t m_end = 0;                       // the number of slots
    std::array<std::uint32_t, 5> m_operators{};  // how many of each operator the list holds
    unsigned m_levels = 0;                       // a bit for each level that has operators
    // A list of at most 64 slots also keeps, for each mark the searches look for, the slots that
    // hold it as the bits of a mask: a search takes a few instructions however far it looks.
    bool m_small = false;
    std::array<std::uint64_t, kTrackedMarks> m_masks{};
    std::vector<ChangedSlots>& m_changes;  // of the whole run, in their order
    // How many of the changes each level and the parenthesis search have seen.
    std::array<std::size_t, 6> m_seen{};
    // For each level, where the search for its first occurrence starts, changes aside.
    std::array<std::size_t, 5> m_firstFrom{};
    std::size_t m_groupsFrom = 0;  // where the parenthesis search starts, changes aside
    // A short list's first changed slot since its parenthesis search last looked, or none.
    std::size_t m_groupChangeFrom = std::numeric_limits<std::size_t>::max();
    bool m_relational = false;  // whether the list holds comparisons or logical words
    std::size_t m_pairs = 0;    // the two-character comparisons in the list
    // A bit for each comparison (at its place in kTwoCharacterComparisons, or 8 more in
    // kOneCharacterComparisons) and each logical word (at its code) the term was read with:
    // reductions only take them away, so the relational pass looks for no other.
    std::uint32_t m_comparisons = 0;
    std::uint32_t m_words = 0;
    std::string& m_value;
    std::string& m_prepared;
    std::string& m_joined;
};

bool TokenRounds::Read(std::string_view term) {
    if (term.size() >= std::numeric_limits<std::uint32_t>::max() / 2) return false;
    // A token takes at least one character.
    m_storage.Prepare(term.size());
    m_tokens = m_storage.tokens.get();
    m_marks = m_storage.marks.get();
    m_next = m_storage.next.get();
    m_previous = m_storage.previous.get();
    m_small = term.size() <= kSmallList;
    const bool relational =
        term.size() <= kRelationalUpTo && m_edition.relational == RelationalKind::Coded;
    const CharSet& operand = m_edition.operandChars;
    std::size_t depth = 0;
    for (std::size_t at = 0; at < term.size();) {
        const char c = term[at];
        const Kind previous = m_end == 0 ? Kind::Open : m_tokens[m_end - 1].kind;
        const bool behindValue = previous == Kind::Number || previous == Kind::Close;
        switch (c) {
        case '(':
            if (behindValue) return false;
            Push(Kind::Open);
            ++depth;
            ++at;
            continue;
        case ')':
            // The first "(" encloses all the rest, as the operand tests take for granted.
            if (previous == Kind::Open || previous == Kind::Minus || previous == Kind::Word ||
                depth == 0 || (--depth == 0 && at + 1 != term.size()))
                return false;
            Push(Kind::Close);
            ++at;
            continue;
        case '+':
        case '*':
        case '/':
        case '^':
        case '#':
            // A "+" right after "(" goes before the first round, as the rounds drop it; none
            // comes back, since no reduction leaves an operator right behind a "(".
            if (c == '+' && previous == Kind::Open) {
                if (!m_edition.dropPlusAfterParenthesis) return false;
                ++at;
                continue;
            }
            if (previous == Kind::Word) return false;
            Push(Kind::Operator, c);
            ++at;
            continue;
        case '<':
        case '>':
        case '=':
        case '|': {
            // A comparison: a run of its characters that spells one of them.
            std::size_t end = at;
            while (end < term.size() && IsComparisonCharacter(term[end])) ++end;
            const std::string_view op = term.substr(at, end - at);
            if (!relational || !IsComparison(op) || previous == Kind::Word ||
                previous == Kind::Minus)
                return false;
            Push(Kind::Comparison);
            Token& token = m_tokens[m_end - 1];
            token.text = op.data();
            token.length = static_cast<std::uint8_t>(op.size());
            if (op.size() == 2) ++m_pairs;
            m_relational = true;
            m_comparisons |= ComparisonBit(op);
            at = end;
            continue;
        }
        default: break;
        }
        if (const LogicalWord* word = relational ? LogicalWordAt(term, at) : nullptr) {
            if (previous == Kind::Word || previous == Kind::Minus) return false;
            Push(Kind::Logical, word->code);
            Token& token = m_tokens[m_end - 1];
            token.text = term.data() + at;
            token.length = static_cast<std::uint8_t>(word->word.size());
            m_relational = true;
            m_words |= 1U << static_cast<unsigned char>(word->code);
            at += word->word.size();
            continue;
        }
        if (c >= 'a' && c <= 'z') {
            // A function word: three lower-case letters right in front of a "(".
            if (behindValue || at + kFunctionWordLength >= term.size() ||
                term[at + kFunctionWordLength] != '(')
                return false;
            const std::string_view word = term.substr(at, kFunctionWordLength);
            const FunctionWord* found = FindFunctionWord(word, m_edition);
            if (found == nullptr || !IsPureNumberFunction(found->function)) return false;
            Push(Kind::Word);
            Token& token = m_tokens[m_end - 1];
            token.function = found->function;
            token.length = kFunctionWordLength;
            token.text = word.data();
            at += kFunctionWordLength;
            continue;
        }
        if (behindValue || previous == Kind::Word || previous == Kind::Minus) return false;
        if (c == '-' && at + 1 < term.size() &&
            (term[at + 1] == '(' || (term[at + 1] >= 'a' && term[at + 1] <= 'z'))) {
            Push(Kind::Minus);
            ++at;
            continue;
        }
        // A number: the run of operand characters, which must read as one. A logical word ends
        // it ("0and1"): the arithmetic pass would read "0a" as an operand there, but an operand
        // next to a word's letters is never reduced, a number or not. The run is one number
        // exactly when the longest number it starts with ends where it does: every character
        // of a number is an operand character, and none spells a logical word.
        const DecimalText decimal =
            ScanLeadingDecimal(term.substr(at, std::min(term.size() - at, kLongestNumberText + 1)));
        const std::size_t end = at + decimal.length;
        if (!decimal.decimal || decimal.length > kLongestNumberText ||
            (end < term.size() && operand.Contains(term[end]) &&
             !(relational && LogicalWordAt(term, end) != nullptr)))
            return false;
        const std::string_view run = term.substr(at, end - at);
        // The one look at the number tells all the rounds ask of it later, most often.
        Push(Kind::Number);
        Token& token = m_tokens[m_end - 1];
        token.text = run.data();
        token.length = static_cast<std::uint8_t>(run.size());
        token.read = decimal.valueKnown;
        token.value = decimal.value;
        token.plain = decimal.plain ? Plain::Yes : Plain::No;
        at = end;
    }
    if (m_end < 3 || m_tokens[0].kind != Kind::Open || depth != 0) return false;
    // Every pass looks at the whole list first.
    MarkChanged(0, m_end - 1);
    return true;
}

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
    // changed around them: a group is decided by the word in front of its "(" and by its own
    // tokens, the "^", the exponent and the token behind it, so a change can reach the group of a
    // "(" five tokens in front of it, and the one right behind it (through its word).
    if (m_small) {
        // A short list is searched from the first group a change may reach on, in one go.
        const std::size_t changedFrom =
            std::exchange(m_groupChangeFrom, std::numeric_limits<std::size_t>::max());
        const std::size_t from =
            changedFrom < m_end ? std::min(m_groupsFrom, Before(changedFrom, 5)) : m_groupsFrom;
        if (from < m_end && search(from, m_end - 1)) return true;
        m_groupsFrom = m_end;
        return false;
    }
    const Changed changed = Take(kParenthesisWatcher);
    if (changed.Any()) {
        const std::size_t from = Before(changed.from, 5);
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
    const Edition& edition = context.edition();
    if (!edition.removeDoubleMinus || !edition.operandValues || edition.blockedLevelEndsRound ||
        !edition.rewriteParenthesisAsNumber || !edition.powerBehindParenthesis || tokenRoundsOff)
        return false;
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

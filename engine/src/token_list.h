#pragma once
// The list of tokens that the token rounds (token_rounds.cpp) work a term on: the tokens and their
// storage, the reading of a term into the list, the searches, the unlinking of reduced tokens and
// the log of the slots that changed, which each pass reads from where it last looked. It is the
// token rounds' counterpart of the term's text and change log on the text side (term.h).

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
#include "edition.h"
#include "logical_words.h"
#include "number.h"
#include "reductions.h"
#include "text.h"
#include "tuning.h"

namespace abacor::detail {

// The attempt cannot go on: the rounds over the text take over.
struct Abandon {};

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
inline bool IsPureNumberFunction(Function function) {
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
inline std::uint32_t ComparisonBit(std::string_view op) {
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

class TokenList {
public:
    TokenList(const Edition& edition, TokenStorage& storage)
        : m_edition(edition),
          m_texts(storage.texts),
          m_storage(storage),
          m_changes(storage.changes) {}

    // Whether the term is one the list can follow; reads it into the list.
    bool Read(std::string_view term);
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
    // Read's steps: each reads one token at `at` into the list and gives the position behind it,
    // or kNotFollowed where the list cannot follow the term.
    static constexpr std::size_t kNotFollowed = static_cast<std::size_t>(-1);
    // Kept in Read's code, which reads every term the programs hand in.
    [[gnu::always_inline]] inline std::size_t ReadToken(std::string_view term, std::size_t at,
                                                        bool relational, std::size_t& depth);
    std::size_t ReadFunctionWord(std::string_view term, std::size_t at);
    [[gnu::always_inline]] inline std::size_t ReadNumberToken(std::string_view term, std::size_t at,
                                                              bool relational);

protected:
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
    // A short list's first changed slot since its parenthesis search last looked, or none.
    std::size_t m_groupChangeFrom = std::numeric_limits<std::size_t>::max();
    bool m_relational = false;  // whether the list holds comparisons or logical words
    std::size_t m_pairs = 0;    // the two-character comparisons in the list
    // A bit for each comparison (at its place in kTwoCharacterComparisons, or 8 more in
    // kOneCharacterComparisons) and each logical word (at its code) the term was read with:
    // reductions only take them away, so the relational pass looks for no other.
    std::uint32_t m_comparisons = 0;
    std::uint32_t m_words = 0;
};

}  // namespace abacor::detail

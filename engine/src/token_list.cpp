// Reading a term into the token list (token_list.h): what the list can follow, token by token.

#include "token_list.h"

#include <limits>

#include "logical_words.h"
#include "number.h"
#include "reductions.h"
#include "tuning.h"

namespace abacor::detail {

bool TokenList::Read(std::string_view term) {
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
    std::size_t depth = 0;
    for (std::size_t at = 0; at < term.size();) {
        at = ReadToken(term, at, relational, depth);
        if (at == kNotFollowed) return false;
    }
    if (m_end < 3 || m_tokens[0].kind != Kind::Open || depth != 0) return false;
    // Every pass looks at the whole list first.
    MarkChanged(0, m_end - 1);
    return true;
}

std::size_t TokenList::ReadToken(std::string_view term, std::size_t at, bool relational,
                                 std::size_t& depth) {
    const char c = term[at];
    const Kind previous = m_end == 0 ? Kind::Open : m_tokens[m_end - 1].kind;
    const bool behindValue = previous == Kind::Number || previous == Kind::Close;
    switch (c) {
    case '(':
        if (behindValue) return kNotFollowed;
        Push(Kind::Open);
        ++depth;
        return at + 1;
    case ')':
        // The first "(" encloses all the rest, as the operand tests take for granted.
        if (previous == Kind::Open || previous == Kind::Minus || previous == Kind::Word ||
            depth == 0 || (--depth == 0 && at + 1 != term.size()))
            return kNotFollowed;
        Push(Kind::Close);
        return at + 1;
    case '+':
    case '*':
    case '/':
    case '^':
    case '#':
        // A "+" right after "(" goes before the first round, as the rounds drop it; none
        // comes back, since no reduction leaves an operator right behind a "(".
        if (c == '+' && previous == Kind::Open)
            return m_edition.dropPlusAfterParenthesis ? at + 1 : kNotFollowed;
        if (previous == Kind::Word) return kNotFollowed;
        Push(Kind::Operator, c);
        return at + 1;
    case '<':
    case '>':
    case '=':
    case '|': {
        // A comparison: a run of its characters that spells one of them.
        std::size_t end = at;
        while (end < term.size() && IsComparisonCharacter(term[end])) ++end;
        const std::string_view op = term.substr(at, end - at);
        if (!relational || !IsComparison(op) || previous == Kind::Word || previous == Kind::Minus)
            return kNotFollowed;
        Push(Kind::Comparison);
        Token& token = m_tokens[m_end - 1];
        token.text = op.data();
        token.length = static_cast<std::uint8_t>(op.size());
        if (op.size() == 2) ++m_pairs;
        m_relational = true;
        m_comparisons |= ComparisonBit(op);
        return end;
    }
    default: break;
    }
    if (const LogicalWord* word = relational ? LogicalWordAt(term, at) : nullptr) {
        if (previous == Kind::Word || previous == Kind::Minus) return kNotFollowed;
        Push(Kind::Logical, word->code);
        Token& token = m_tokens[m_end - 1];
        token.text = term.data() + at;
        token.length = static_cast<std::uint8_t>(word->word.size());
        m_relational = true;
        m_words |= 1U << static_cast<unsigned char>(word->code);
        return at + word->word.size();
    }
    if (c >= 'a' && c <= 'z') return behindValue ? kNotFollowed : ReadFunctionWord(term, at);
    if (behindValue || previous == Kind::Word || previous == Kind::Minus) return kNotFollowed;
    if (c == '-' && at + 1 < term.size() &&
        (term[at + 1] == '(' || (term[at + 1] >= 'a' && term[at + 1] <= 'z'))) {
        Push(Kind::Minus);
        return at + 1;
    }
    return ReadNumberToken(term, at, relational);
}

std::size_t TokenList::ReadFunctionWord(std::string_view term, std::size_t at) {
    // Three lower-case letters right in front of a "(".
    if (at + kFunctionWordLength >= term.size() || term[at + kFunctionWordLength] != '(')
        return kNotFollowed;
    const std::string_view word = term.substr(at, kFunctionWordLength);
    const FunctionWord* found = FindFunctionWord(word, m_edition);
    if (found == nullptr || !IsPureNumberFunction(found->function)) return kNotFollowed;
    Push(Kind::Word);
    Token& token = m_tokens[m_end - 1];
    token.function = found->function;
    token.length = kFunctionWordLength;
    token.text = word.data();
    return at + kFunctionWordLength;
}

std::size_t TokenList::ReadNumberToken(std::string_view term, std::size_t at, bool relational) {
    // The run of operand characters, which must read as one number. A logical word ends it
    // ("0and1"): the arithmetic pass would read "0a" as an operand there, but an operand next to
    // a word's letters is never reduced, a number or not. The run is one number exactly when the
    // longest number it starts with ends where it does: every character of a number is an
    // operand character, and none spells a logical word.
    const DecimalText decimal =
        ScanLeadingDecimal(term.substr(at, std::min(term.size() - at, kLongestNumberText + 1)));
    const std::size_t end = at + decimal.length;
    if (!decimal.decimal || decimal.length > kLongestNumberText ||
        (end < term.size() && m_edition.operandChars.Contains(term[end]) &&
         !(relational && LogicalWordAt(term, end) != nullptr)))
        return kNotFollowed;
    // The one look at the number tells all the rounds ask of it later, most often.
    Push(Kind::Number);
    Token& token = m_tokens[m_end - 1];
    token.text = term.data() + at;
    token.length = static_cast<std::uint8_t>(decimal.length);
    token.read = decimal.valueKnown;
    token.value = decimal.value;
    token.plain = decimal.plain ? Plain::Yes : Plain::No;
    return end;
}

}  // namespace abacor::detail

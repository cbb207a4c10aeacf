// The rounds over a term of plain numbers, worked on as tokens.
//
// Most terms a calculator or a plotter hands in hold nothing but decimal numbers, the five
// operators, parentheses and a few function words. For them the rounds over the text spend most
// of their time moving text: finding operand runs character by character, cutting them out,
// writing values back and keeping track of what changed. Here the same term is a short list of
// tokens, each number with the value the arithmetic pass reads from it, and the rounds do on the
// list exactly what the passes do on the text:
//
// - an operator's operands and neighbours are the tokens beside it, and the characters the
//   neighbour tests look at are the first or last characters of those tokens, so the tests see
//   what they see in the text;
// - a group is "(", a number and ")", reduced with its function word or the power behind it;
// - a minus sign in front of a group or a function word is a token of its own, and joins the
//   value that takes the group's place, as it joins it in the text (two minus signs cancel).
//
// The list holds only what keeps the text and the list in step. Anything else ends the attempt
// before it starts (other letters, comparisons, suffixes, hexadecimal numbers, two minus signs,
// an empty group, a number or a group right behind a ")", a number right in front of a
// "(" or a word), and so does anything the list cannot follow on the way (a value that is not a
// plain number, a run-time error, a list that outgrows its room): the rounds over the text then
// start from the beginning and give the result, or the error, themselves.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "abacor/common/text.h"
#include "context.h"
#include "number.h"
#include "operand.h"
#include "text.h"

namespace abacor::detail {

namespace {

// The attempt cannot go on: the rounds over the text take over.
struct Abandon {};

enum class Kind : std::uint8_t { Number, Open, Close, Operator, Minus, Word };

constexpr std::size_t kLongestText = 32;  // of a number; a longer one is left to the text
constexpr std::size_t kMostTokens = 160;
constexpr std::size_t kLongestTerm = 1024;
// Room for the texts of the values the rounds write: far more than the reductions of a term of
// kMostTokens tokens need.
constexpr std::size_t kTextRoom = 8192;

// Small, since every reduction moves the tokens behind it.
struct Token {
    const char* text;  // a number's or a word's text, in the term or in the written texts
    double value;      // a number's value as the arithmetic pass reads it
    Kind kind;
    char op;              // an operator's character
    std::uint8_t length;  // of a number's or a word's text
    bool read;            // whether `value` holds the number's value yet
    Function function;    // a word's

    std::string_view Text() const { return {text, length}; }
    char First() const {
        switch (kind) {
        case Kind::Number:
        case Kind::Word: return text[0];
        case Kind::Open: return '(';
        case Kind::Close: return ')';
        case Kind::Minus: return '-';
        case Kind::Operator: return op;
        }
        return '\0';
    }
    char Last() const {
        return kind == Kind::Number || kind == Kind::Word ? text[length - 1] : First();
    }
};

// A decimal number as the text writes it: an optional minus, digits with at most one point, and
// an optional exponent "E" with an optional minus and at least one digit.
bool IsNumberShape(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    bool digit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit) return false;
    if (at == text.size()) return true;
    if (text[at] != 'E') return false;
    ++at;
    if (at < text.size() && text[at] == '-') ++at;
    if (at == text.size()) return false;
    for (; at < text.size(); ++at)
        if (text[at] < '0' || text[at] > '9') return false;
    return true;
}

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

// Level 0 to 4: the operator, the operators that block it on either side, and the operator that
// joins the blocking ones once an occurrence of the level has passed the first test.
struct Level {
    char op;
    std::string_view blocking;
    char grows;
};

constexpr Level kLevels[] = {
    {'^', "", '^'},
    {'*', "^#", '/'},
    {'/', "^#", 0},
    {'#', "^", 0},
    {'+', "^#*/", 0},
};

class TokenRounds {
public:
    explicit TokenRounds(EvaluationContext& context)
        : m_context(context), m_edition(context.edition()) {}

    // Whether the term is one the list can follow; reads it into the list.
    bool Read(std::string_view term);
    void Run() {
        for (;;) {
            bool changed = false;
            for (int level = 0; level < 5; ++level) changed = RunLevel(level) || changed;
            changed = Parentheses() || changed;
            if (!changed) return;
        }
    }
    std::string Text() const {
        std::string text;
        text.reserve(m_count * 4);
        for (std::size_t index = 0; index < m_count; ++index) {
            const Token& token = m_tokens[index];
            if (token.kind == Kind::Number || token.kind == Kind::Word)
                text.append(token.Text());
            else
                text.push_back(token.First());
        }
        return text;
    }

private:
    // What an operand test sees on one side of an operator: whether the operand is a number,
    // and the character beyond it.
    struct Side {
        bool number;
        char beyond;
    };

    bool Push(Kind kind, char op = '\0') {
        if (m_count == kMostTokens) return false;
        m_marks[m_count] = Mark(kind, op);
        Token& token = m_tokens[m_count++];
        token.kind = kind;
        token.op = op;
        token.length = 0;
        if (kind == Kind::Operator) ++m_operators[static_cast<unsigned char>(op)];
        return true;
    }
    // A copy of a written text that lasts as long as the rounds.
    const char* Keep(std::string_view text) {
        if (m_textUsed + text.size() > kTextRoom) throw Abandon{};
        char* kept = m_texts + m_textUsed;
        std::memcpy(kept, text.data(), text.size());
        m_textUsed += text.size();
        return kept;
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
        }
        return '\0';
    }
    void SetKind(std::size_t at, Kind kind) {
        m_tokens[at].kind = kind;
        m_marks[at] = Mark(kind, '\0');
    }
    // `text` is a number's unless `written`, the number text of a value, which always is.
    void SetNumber(std::size_t at, std::string_view text, bool written = false) {
        if (text.size() > kLongestText || (!written && !IsNumberShape(text))) throw Abandon{};
        SetKind(at, Kind::Number);
        Token& token = m_tokens[at];
        token.length = static_cast<std::uint8_t>(text.size());
        token.text = Keep(text);
        token.read = false;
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
    // Takes out `count` tokens from `at` on.
    void Erase(std::size_t at, std::size_t count) {
        for (std::size_t index = at; index < at + count; ++index)
            if (m_tokens[index].kind == Kind::Operator)
                --m_operators[static_cast<unsigned char>(m_tokens[index].op)];
        std::memmove(&m_tokens[at], &m_tokens[at + count], (m_count - at - count) * sizeof(Token));
        std::memmove(&m_marks[at], &m_marks[at + count], m_count - at - count);
        m_count -= count;
    }
    // Makes room for `count` tokens at `at`.
    void Open(std::size_t at, std::size_t count) {
        if (m_count + count > kMostTokens) throw Abandon{};
        std::memmove(&m_tokens[at + count], &m_tokens[at], (m_count - at) * sizeof(Token));
        std::memmove(&m_marks[at + count], &m_marks[at], m_count - at);
        m_count += count;
    }

    // A word's run of operand characters from its start (a minus in front of it included), and
    // the character that ends the run, which is the "(" behind it when the run takes the word.
    char BeyondWordRun(const Token& word) const {
        std::size_t run = 0;
        while (run < word.length && m_edition.operandChars.Contains(word.text[run])) ++run;
        return run < word.length ? word.text[run] : '(';
    }
    Side RightOf(std::size_t op) const {
        const Token& next = m_tokens[op + 1];
        switch (next.kind) {
        case Kind::Number: return {true, m_tokens[op + 2].First()};
        case Kind::Word: return {false, BeyondWordRun(next)};
        case Kind::Minus: {
            const Token& after = m_tokens[op + 2];
            return {false, after.kind == Kind::Word ? BeyondWordRun(after) : after.First()};
        }
        default: return {false, next.First()};
        }
    }
    // In front of an operator stands a number, a ")", an operator or a "(": a minus sign and a
    // word only stand in front of a group.
    Side LeftOf(std::size_t op) const {
        const Token& previous = m_tokens[op - 1];
        if (previous.kind == Kind::Number) return {true, m_tokens[op - 2].Last()};
        return {false, previous.Last()};
    }

    bool RunLevel(int level);
    bool Parentheses();
    bool ReduceGroup(std::size_t open);

    EvaluationContext& m_context;
    const Edition& m_edition;
    std::size_t m_count = 0;
    std::array<std::uint16_t, 128> m_operators{};  // how many of each operator the list holds
    std::string m_value;
    std::string m_prepared;
    Token m_tokens[kMostTokens];  // NOLINT(cppcoreguidelines-pro-type-member-init): filled as read
    // One character a token, for the searches: the operator, "(", ")", or "n", "m" and "w" for a
    // number, a minus sign and a word.
    char m_marks[kMostTokens];  // NOLINT(cppcoreguidelines-pro-type-member-init): filled as read
    char m_texts[kTextRoom];    // NOLINT(cppcoreguidelines-pro-type-member-init): filled by Keep
    std::size_t m_textUsed = 0;
};

bool TokenRounds::Read(std::string_view term) {
    if (term.size() > kLongestTerm) return false;
    const CharSet& operand = m_edition.operandChars;
    std::size_t depth = 0;
    for (std::size_t at = 0; at < term.size();) {
        const char c = term[at];
        const Kind previous = m_count > 0 ? m_tokens[m_count - 1].kind : Kind::Open;
        const bool behindValue = previous == Kind::Number || previous == Kind::Close;
        switch (c) {
        case '(':
            if (behindValue || !Push(Kind::Open)) return false;
            ++depth;
            ++at;
            continue;
        case ')':
            // The first "(" encloses all the rest, as the operand tests take for granted.
            if (previous == Kind::Open || previous == Kind::Minus || previous == Kind::Word ||
                depth == 0 || (--depth == 0 && at + 1 != term.size()) || !Push(Kind::Close))
                return false;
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
            if (previous == Kind::Word || !Push(Kind::Operator, c)) return false;
            ++at;
            continue;
        default: break;
        }
        if (c >= 'a' && c <= 'z') {
            // A function word: three lower-case letters right in front of a "(".
            if (behindValue || at + 3 >= term.size() || term[at + 3] != '(') return false;
            const std::string_view word = term.substr(at, 3);
            const FunctionWord* found = nullptr;
            for (const FunctionWord& entry : m_edition.functions) {
                if (entry.word.size() == 3 && entry.word[0] == word[0] &&
                    entry.word[1] == word[1] && entry.word[2] == word[2]) {
                    found = &entry;
                    break;
                }
            }
            if (found == nullptr || !IsPureNumberFunction(found->function) || !Push(Kind::Word))
                return false;
            Token& token = m_tokens[m_count - 1];
            token.function = found->function;
            token.length = 3;
            token.text = word.data();
            at += 3;
            continue;
        }
        if (behindValue || previous == Kind::Word || previous == Kind::Minus) return false;
        if (c == '-' && at + 1 < term.size() &&
            (term[at + 1] == '(' || (term[at + 1] >= 'a' && term[at + 1] <= 'z'))) {
            if (!Push(Kind::Minus)) return false;
            ++at;
            continue;
        }
        // A number: the run of operand characters, which must read as one.
        std::size_t end = at;
        while (end < term.size() && operand.Contains(term[end])) ++end;
        const std::string_view run = term.substr(at, end - at);
        if (run.empty() || run.size() > kLongestText || !IsNumberShape(run) || !Push(Kind::Number))
            return false;
        Token& token = m_tokens[m_count - 1];
        m_marks[m_count - 1] = 'n';
        token.text = run.data();
        token.length = static_cast<std::uint8_t>(run.size());
        token.read = false;
        at = end;
    }
    return m_count >= 3 && m_tokens[0].kind == Kind::Open && depth == 0;
}

bool TokenRounds::RunLevel(int level) {
    const Level& rule = kLevels[level];
    if (m_operators[static_cast<unsigned char>(rule.op)] == 0) return false;
    const CharSet& delimiter = m_edition.delimiterChars;
    bool grown = false;
    const auto blocks = [&](char c) {
        return rule.blocking.find(c) != std::string_view::npos || (grown && c == rule.grows);
    };
    bool changed = false;
    std::size_t from = 1;
    for (;;) {
        const void* found = std::memchr(m_marks + from, rule.op, m_count - from);
        if (found == nullptr) return changed;
        const auto op = static_cast<std::size_t>(static_cast<const char*>(found) - m_marks);
        const Side right = RightOf(op);
        const Side left = LeftOf(op);
        // The neighbour tests, in their order; the level's blocking set grows once the first
        // passes.
        bool reducible = !blocks(right.beyond);
        if (reducible) {
            if (rule.grows != 0) grown = true;
            reducible = !blocks(left.beyond) && delimiter.Contains(left.beyond) &&
                        delimiter.Contains(right.beyond) && left.number && right.number;
        }
        if (!reducible ||
            ComputeOperation(level, Value(op - 1), Value(op + 1), m_edition, m_value) !=
                Outcome::Reduced) {
            from = op + 1;
            continue;
        }
        SetNumber(op - 1, m_value, true);
        Erase(op, 2);
        changed = true;
        // Only the operator in front of the new value has a new operand.
        from = op - 2;
    }
}

bool TokenRounds::Parentheses() {
    for (std::size_t open = 0; open + 2 < m_count; ++open) {
        const void* found = std::memchr(m_marks + open, '(', m_count - 2 - open);
        if (found == nullptr) return false;
        open = static_cast<std::size_t>(static_cast<const char*>(found) - m_marks);
        if (m_marks[open + 1] == 'n' && m_marks[open + 2] == ')' && ReduceGroup(open)) return true;
    }
    return false;
}

// The group at `open`, as the parenthesis pass reduces it; false when it stays as it is.
bool TokenRounds::ReduceGroup(std::size_t open) {
    const std::string_view inner = m_tokens[open + 1].Text();
    // The plainest group, a number as it would be written anyway with neither a function word in
    // front nor a power behind: its parentheses go, and the number stays as it is, value and all.
    if (!(open > 0 && m_marks[open - 1] == 'w') &&
        !(open + 3 < m_count && m_marks[open + 3] == '^') && IsPlainNumberText(inner)) {
        Token& number = m_tokens[open + 1];
        const bool minus = open > 0 && m_marks[open - 1] == 'm';
        if (minus) {
            // The minus sign in front joins it, or cancels its own.
            if (inner.starts_with('-')) {
                ++number.text;
                --number.length;
            } else {
                if (number.length == kLongestText) throw Abandon{};
                char* joined = m_texts + m_textUsed;
                Keep("-");
                Keep(inner);
                number.text = joined;
                ++number.length;
            }
            number.read = false;
        }
        // The number moves to where the group (and the minus sign) began.
        const std::size_t start = minus ? open - 1 : open;
        m_tokens[start] = number;
        m_marks[start] = 'n';
        Erase(start + 1, minus ? 3 : 2);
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
        x = Value(open + 1);
    }
    std::size_t spanStart = open;
    std::size_t spanEnd = open + 2;
    bool function = false;
    bool power = false;
    if (open > 0 && m_tokens[open - 1].kind == Kind::Word) {
        if (!ApplyFunction(m_tokens[open - 1].function, prepared, x, m_context, m_value))
            return false;
        function = true;
        spanStart = open - 1;
    } else {
        if (IsPlainNumberText(prepared))
            m_value.assign(prepared);
        else
            AssignNumberText(m_value, x);
        // The power behind the group: its exponent is the number behind the "^", with a
        // delimiter behind it.
        if (open + 5 < m_count && m_tokens[open + 3].kind == Kind::Operator &&
            m_tokens[open + 3].op == '^' && m_tokens[open + 4].kind == Kind::Number &&
            m_edition.delimiterChars.Contains(m_tokens[open + 5].First())) {
            const double e = Value(open + 4);
            const double v = ReadNumber(m_value);
            if (e >= 0 && !(v == 0 && e == 0)) {
                const double result = std::pow(v, e);
                if (std::isnan(result)) throw RuntimeError{kErrorInvalidCall};
                AssignWrittenNumber(m_value, Checked(result));
                m_value.insert(0, 1, '(').push_back(')');
                spanEnd = open + 4;
                power = true;
            }
        }
    }
    // A value with a power behind it is kept together.
    const bool enclosed = spanEnd + 1 < m_count && m_tokens[spanEnd + 1].kind == Kind::Operator &&
                          m_tokens[spanEnd + 1].op == '^';
    if (enclosed) m_value.insert(0, 1, '(').push_back(')');
    ReplaceAll(m_value, "E+", "E");
    const std::string_view written = TrimBlanks(m_value);
    // A plain number in front of a power that cannot be taken is written back as it stood.
    if (enclosed && !function && !power && written.substr(1, written.size() - 2) == inner)
        return false;

    // The value as tokens: a number inside as many parentheses as enclose it.
    std::size_t depth = 0;
    while (depth < written.size() && written[depth] == '(') ++depth;
    std::string_view number = written.substr(depth, written.size() - 2 * depth);
    if (written.size() < 2 * depth + 1 ||
        written.find_first_not_of(')', depth + number.size()) != std::string_view::npos)
        throw Abandon{};
    // A minus sign in front joins a value that is not enclosed; two minus signs cancel.
    std::string joined;
    if (depth == 0 && spanStart > 0 && m_tokens[spanStart - 1].kind == Kind::Minus) {
        --spanStart;
        if (number.starts_with('-')) {
            number.remove_prefix(1);
        } else {
            joined.reserve(number.size() + 1);
            joined.push_back('-');
            joined.append(number);
            number = joined;
        }
    }
    const std::size_t needed = 2 * depth + 1;
    const std::size_t span = spanEnd - spanStart + 1;
    if (needed > span)
        Open(spanStart, needed - span);
    else
        Erase(spanStart, span - needed);
    for (std::size_t index = 0; index < depth; ++index) {
        SetKind(spanStart + index, Kind::Open);
        SetKind(spanStart + needed - 1 - index, Kind::Close);
    }
    SetNumber(spanStart + depth, number);
    return true;
}

}  // namespace

std::optional<std::string> ReduceAsTokens(std::string_view term, EvaluationContext& context) {
    const Edition& edition = context.edition();
    if (!edition.removeDoubleMinus || !edition.operandValues || edition.blockedLevelEndsRound ||
        !edition.rewriteParenthesisAsNumber || !edition.powerBehindParenthesis)
        return std::nullopt;
    try {
        TokenRounds rounds(context);
        if (!rounds.Read(term)) return std::nullopt;
        rounds.Run();
        return rounds.Text();
    } catch (const Abandon&) {
        return std::nullopt;
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace abacor::detail

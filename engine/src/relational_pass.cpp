#include <algorithm>
#include <span>

#include "context.h"
#include "number.h"
#include "operand.h"
#include "term.h"
#include "text.h"

namespace abacor::detail {

namespace {

constexpr std::string_view kGroupA[] = {">=", "=>", "<=", "=<", "<>"};
constexpr std::string_view kGroupB[] = {"=", "<", ">", "|"};

// Characters that may not stand just before a left operand, and just after a right one: a
// comparison waits until the arithmetic on both of its sides is done.
constexpr CharSet kNotBefore("-^*/#+)");
constexpr CharSet kNotAfter("-^*/#+(");

bool Compare(std::string_view op, double a, double b) {
    if (op == ">=" || op == "=>") return a >= b;
    if (op == "<=" || op == "=<") return a <= b;
    if (op == "<>" || op == "|") return a != b;
    if (op == "=") return a == b;
    if (op == "<") return a < b;
    return a > b;
}

double RelationalOperandValue(std::string_view operand) {
    if (operand.starts_with('&')) return HexValue(operand.substr(1));
    if (operand.starts_with("-&")) return -static_cast<double>(HexValue(operand.substr(2)));
    return ReadNumber(operand);
}

// Replaces in the pass's text and keeps track of where its reductions lie.
class Edits {
public:
    void Replace(std::string& text, std::size_t position, std::size_t length, char with) {
        text.replace(position, length, 1, with);
        const std::size_t behind = text.size() - position - 1;
        m_span.first = m_span.any ? std::min(m_span.first, position) : position;
        m_span.untouched = m_span.any ? std::min(m_span.untouched, behind) : behind;
        m_span.any = true;
    }
    const ReductionSpan& Span() const { return m_span; }

private:
    ReductionSpan m_span;
};

// Reduces, left to right, every occurrence of `op` with a complete operand on either side.
void Relational(std::string& term, std::string_view op, const Edition& edition, Edits& edits) {
    const bool coded = edition.relational == RelationalKind::Coded;
    const CharSet& operand = edition.operandChars;
    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t at = term.find(op, searchFrom);
        const std::size_t length = term.size();
        if (at == std::string::npos || at < 1 || at + 3 > length) return;
        std::size_t leftStart = at;
        while (leftStart > 0 && operand.Contains(term[leftStart - 1])) --leftStart;
        const std::size_t rightStart = at + op.size();
        std::size_t rightEnd = rightStart;
        while (rightEnd < length && operand.Contains(term[rightEnd])) ++rightEnd;
        const std::string_view left(term.data() + leftStart, at - leftStart);
        const std::string_view right(term.data() + rightStart, rightEnd - rightStart);

        bool reducible = !left.empty() && !right.empty();
        if (coded && reducible) {
            // An operand with a letter is not a number yet: the comparison waits for a function
            // call beside it to be reduced.
            reducible = rightEnd < length &&
                        !(leftStart > 0 && kNotBefore.Contains(term[leftStart - 1])) &&
                        !kNotAfter.Contains(term[rightEnd]) && !FailsLetterTest(left) &&
                        !FailsLetterTest(right);
        }
        if (!reducible) {
            searchFrom = at + 1;
            continue;
        }
        const double a = coded ? RelationalOperandValue(left) : ReadNumber(left);
        const double b = coded ? RelationalOperandValue(right) : ReadNumber(right);
        edits.Replace(term, leftStart, rightEnd - leftStart, Compare(op, a, b) ? '1' : '0');
        searchFrom = leftStart + 1;
    }
}

bool IsTruthDigit(char c) {
    return c == '0' || c == '1';
}

// Reduces every occurrence of the logical operator `code` whose operands are truth digits and
// whose neighbours bind less strongly; a higher code binds more strongly.
void Logical(std::string& term, int code, std::string_view table, Edits& edits) {
    const char mark = static_cast<char>(code);
    const auto codeOf = [](char c) { return static_cast<unsigned char>(c); };
    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t at = term.find(mark, searchFrom);
        if (at == std::string::npos) return;
        const std::size_t length = term.size();
        if (code == 4) {
            if (at + 2 < length && IsTruthDigit(term[at + 1]) &&
                (term[at + 2] == ')' || codeOf(term[at + 2]) <= 4))
                edits.Replace(term, at, 2, table[term[at + 1] - '0']);
        } else if (at >= 2 && at + 2 < length && IsTruthDigit(term[at - 1]) &&
                   IsTruthDigit(term[at + 1]) &&
                   (term[at - 2] == '(' || codeOf(term[at - 2]) < static_cast<unsigned>(code)) &&
                   (term[at + 2] == ')' || codeOf(term[at + 2]) <= static_cast<unsigned>(code))) {
            edits.Replace(term, at - 1, 3, table[2 * (term[at - 1] - '0') + (term[at + 1] - '0')]);
        }
        searchFrom = at + 1;
    }
}

// The logical words of the earlier editions: fixed patterns, replaced in this order, so `and`
// binds before `or`, `xor`, `eqv` and `not`, and only the digit next to a word counts.
constexpr std::pair<std::string_view, char> kOrderedLogic[] = {
    {"0and0", '0'},
    {"0and1", '0'},
    {"1and0", '0'},
    {"1and1", '1'},
    {"0or0", '0'},
    {"0or1", '1'},
    {"1or0", '1'},
    {"1or1", '1'},
    {"0xor0", '0'},
    {"0xor1", '1'},
    {"1xor0", '1'},
    {"1xor1", '0'},
    {"0Eqv0", '1'},
    {"0Eqv1", '0'},
    {"1Eqv0", '0'},
    {"1Eqv1", '1'},
    {"not0", '1'},
    {"not1", '0'},
};

// Replaces the first occurrence of the pattern and searches again from the front until none is
// left. Only the characters just in front of a replacement can begin a new occurrence.
void ReplaceAllOf(std::string& term, std::string_view pattern, char result, Edits& edits) {
    const std::size_t back = pattern.size() - 1;
    std::size_t position = term.find(pattern);
    while (position != std::string::npos) {
        edits.Replace(term, position, pattern.size(), result);
        position = term.find(pattern, position > back ? position - back : 0);
    }
}

// The word each code character stands for.
constexpr std::string_view kCodeWords[] = {"Eqv", "xor", "or", "and", "not"};

// The length a text has once its code characters are written as words again.
std::size_t DecodedLength(std::string_view text) {
    std::size_t length = text.size();
    for (const char c : text)
        if (c >= '\0' && c <= '\4') length += kCodeWords[static_cast<unsigned char>(c)].size() - 1;
    return length;
}

// Writes every logical word as its code character. The words are replaced one after the other
// ("not", "and", "xor", "or", "Eqv"), each wherever it stands; as no two of them can overlap
// (only "or" lies within "xor", which goes first), one pass from the left that takes the longer
// word first replaces the same occurrences. The text only shrinks, so it is rewritten in place.
void EncodeWords(std::string& term) {
    std::size_t write = 0;
    for (std::size_t read = 0; read < term.size();) {
        const std::string_view rest = std::string_view(term).substr(read, 3);
        char code = 0;
        std::size_t length = 0;
        switch (term[read]) {
        case 'n':
            if (rest == "not") code = '\4', length = 3;
            break;
        case 'a':
            if (rest == "and") code = '\3', length = 3;
            break;
        case 'x':
            if (rest == "xor") code = '\1', length = 3;
            break;
        case 'o':
            if (rest.starts_with("or")) code = '\2', length = 2;
            break;
        case 'E':
            if (rest == "Eqv") code = '\0', length = 3;
            break;
        default: break;
        }
        if (length == 0) {
            term[write++] = term[read++];
        } else {
            term[write++] = code;
            read += length;
        }
    }
    term.resize(write);
}

// Writes every code character as its word again, from the back into the grown text.
void DecodeWords(std::string& term, std::size_t decodedLength) {
    std::size_t read = term.size();
    if (decodedLength == read) return;
    term.resize(decodedLength);
    std::size_t write = decodedLength;
    while (read > 0) {
        const char c = term[--read];
        if (c >= '\0' && c <= '\4') {
            const std::string_view word = kCodeWords[static_cast<unsigned char>(c)];
            write -= word.size();
            std::copy(word.begin(), word.end(), term.begin() + static_cast<std::ptrdiff_t>(write));
        } else {
            term[--write] = c;
        }
    }
}

}  // namespace

RelationalWork FindRelationalWork(std::string_view term) {
    RelationalWork work;
    const std::size_t length = term.size();
    for (std::size_t index = 0; index < length; ++index) {
        const std::string_view rest = term.substr(index, 3);
        switch (term[index]) {
        case '<':
        case '=':
        case '>':
        case '|': work.comparisons = true; break;
        // A code character in the term is read as the word it stands for.
        case '\0':
        case '\1':
        case '\2':
        case '\3':
        case '\4': work.words = true; break;
        case 'o': work.words = work.words || rest.starts_with("or"); break;
        case 'n': work.words = work.words || rest == "not"; break;
        case 'a': work.words = work.words || rest == "and"; break;
        case 'E': work.words = work.words || rest == "Eqv"; break;
        default: break;
        }
    }
    return work;
}

ReductionSpan RelationalPass(std::string& term, EvaluationContext& context, RelationalWork work) {
    const Edition& edition = context.edition();
    Edits edits;
    const bool coded = edition.relational == RelationalKind::Coded;
    const bool comparisons = work.comparisons;
    const bool words = work.words;

    if (coded && words)
        // A code character is part of no word, so one pass per word replaces what ReplaceAll
        // would, without moving the rest of the term once for every word.
        EncodeWords(term);

    if (comparisons) {
        // While any two-character operator is present the one-character ones wait.
        bool groupA = work.twoCharacterFirst.value_or(false);
        if (!work.twoCharacterFirst)
            for (const std::string_view op : {"<>", "=<", "<=", "=>", ">="})
                groupA = groupA || term.find(op) != std::string::npos;
        for (const std::string_view op : groupA ? std::span<const std::string_view>(kGroupA)
                                                : std::span<const std::string_view>(kGroupB))
            Relational(term, op, edition, edits);
    }

    if (!coded) {
        if (words)
            for (const auto& [pattern, result] : kOrderedLogic)
                ReplaceAllOf(term, pattern, result, edits);
        return edits.Span();
    }
    if (!words) return edits.Span();
    Logical(term, 0, "1001", edits);
    Logical(term, 1, "0110", edits);
    Logical(term, 2, "0111", edits);
    Logical(term, 3, "0001", edits);
    Logical(term, 4, "10", edits);
    ReductionSpan span = edits.Span();
    if (span.any) {
        span.first = DecodedLength(std::string_view(term).substr(0, span.first));
        span.untouched = DecodedLength(std::string_view(term).substr(term.size() - span.untouched));
    }
    DecodeWords(term, DecodedLength(term));
    return span;
}

namespace {

// A long term is mostly left as it was by a round, and the pass looks only at the part around
// what changed since it last looked, cut out with some of its surroundings: the rounds of a term
// that reduces one operator a round then cost time in proportion to that part, not to the term.
//
// Why the cut-out part gives the same result. Every occurrence whose neighbourhood (operands,
// the characters around them, the words next to a logical operator) did not change since the
// pass last looked was found unreducible then, and is again. The part reaches far enough beyond
// the change that no occurrence crossing its edges has a changed neighbourhood; occurrences
// wholly inside see the same characters as in the whole term. Only the pass's own changes could
// reach an edge, and when one comes near it the part's result is dropped and the whole term is
// passed over instead.
constexpr std::size_t kWindowedFrom = 512;  // shorter terms are passed over whole
constexpr std::size_t kReach = 12;  // a logical operator's neighbourhood: three words, two digits

constexpr CharSet kWordLetters("notadxrEqv");

// Whether the character at `index` belongs to a logical word.
bool IsWordLetter(std::string_view text, std::size_t index) {
    if (!kWordLetters.Contains(text[index])) return false;
    for (const std::string_view word : kCodeWords)
        for (std::size_t offset = 0; offset < word.size(); ++offset)
            if (index >= offset && text.substr(index - offset, word.size()) == word) return true;
    return false;
}

// Whether the characters at `index - 1` and `index` belong to one logical word.
bool InsideOneWord(std::string_view text, std::size_t index) {
    if (index == 0 || !kWordLetters.Contains(text[index]) ||
        !kWordLetters.Contains(text[index - 1]))
        return false;
    for (const std::string_view word : kCodeWords)
        for (std::size_t offset = 1; offset < word.size(); ++offset)
            if (index >= offset && text.substr(index - offset, word.size()) == word) return true;
    return false;
}

// How far the neighbourhood of an occurrence can reach: the pass of the coded kind sees a
// logical word as one character, which is no operand.
class Reach {
public:
    Reach(std::string_view text, const Edition& edition)
        : m_text(text),
          m_operand(edition.operandChars),
          m_coded(edition.relational == RelationalKind::Coded) {}

    // The start of everything whose neighbourhood can take in `index`: an operand, an operator
    // and the operand in front of it, with room for the words of a logical operator.
    std::size_t Left(std::size_t index) const {
        for (int run = 0; run < 2; ++run) {
            while (index > 0 && Operand(index - 1)) --index;
            index = index > kReach ? index - kReach : 0;
        }
        while (index > 0 && m_coded && InsideOneWord(m_text, index)) --index;
        return index;
    }

    // The end of everything whose neighbourhood can take in `index`.
    std::size_t Right(std::size_t index) const {
        for (int run = 0; run < 2; ++run) {
            while (index < m_text.size() && Operand(index)) ++index;
            index = std::min(index + kReach, m_text.size());
        }
        while (index < m_text.size() && m_coded && InsideOneWord(m_text, index)) ++index;
        return index;
    }

private:
    bool Operand(std::size_t index) const {
        return m_operand.Contains(m_text[index]) && !(m_coded && IsWordLetter(m_text, index));
    }

    std::string_view m_text;
    const CharSet& m_operand;
    bool m_coded;
};

// Writes the pass's result `now` over `old`, the term's text from `offset` on, and leaves the
// pass to look again next time where it reduced: occurrences there saw the text before those
// reductions, and the pass goes through the term only once.
void WriteBack(Term& term, std::size_t offset, std::string_view old, std::string_view now,
               ReductionSpan span) {
    // Code characters written back as words change the text but not what the pass sees.
    std::size_t first = 0;
    while (first < now.size() && first < old.size() && now[first] == old[first]) ++first;
    std::size_t tail = 0;
    while (tail < now.size() - first && tail < old.size() - first &&
           now[now.size() - 1 - tail] == old[old.size() - 1 - tail])
        ++tail;
    if (span.any) {
        first = std::min(first, span.first);
        tail = std::min(tail, span.untouched);
    }
    if (first + tail < now.size() || first + tail < old.size())
        term.Replace(offset + first,
                     old.size() - tail - first,
                     now.substr(first, now.size() - tail - first));
    if (span.any)
        term.SetDirty(Term::kRelational,
                      {offset + span.first, offset + now.size() - span.untouched, true});
    else
        term.MarkClean(Term::kRelational);
}

// The pass over the part [from, to) of the term. A ")" in front and a "(" behind keep the
// occurrences at its edges from reading anything across them as operand or neighbour. False when
// the part's reductions came near its edges.
bool PassOverPart(Term& term, std::size_t from, std::size_t to, EvaluationContext& context) {
    const std::string_view old = std::string_view(term.Text()).substr(from, to - from);
    const bool before = from > 0;
    const bool behind = to < term.Size();
    std::string part;
    part.reserve(old.size() + 2);
    if (before) part.push_back(')');
    part.append(old);
    if (behind) part.push_back('(');
    RelationalWork work = FindRelationalWork(part);
    if (!work.comparisons && !work.words) {
        term.MarkClean(Term::kRelational);
        return true;
    }
    work.twoCharacterFirst = term.TwoCharacterComparisons() > 0;
    ReductionSpan span = RelationalPass(part, context, work);
    // The guards are no operands, so no reduction takes them in.
    if (span.any && (span.first < std::size_t{before} || span.untouched < std::size_t{behind}))
        return false;
    const std::string_view now =
        std::string_view(part).substr(before, part.size() - before - behind);
    if (span.any) {
        span.first -= before;
        span.untouched -= behind;
        const Reach reach(now, context.edition());
        if (before && reach.Left(span.first > 0 ? span.first - 1 : 0) == 0) return false;
        if (behind &&
            reach.Right(std::min(now.size() - span.untouched + 1, now.size())) == now.size())
            return false;
    }
    WriteBack(term, from, old, now, span);
    return true;
}

}  // namespace

void RelationalPass(Term& term, EvaluationContext& context, RelationalMemory& memory) {
    const Edition& edition = context.edition();
    if (context.basicOnly() || edition.relational == RelationalKind::None) return;
    // Most terms hold no comparison and no logical word: their characters are not even there.
    const auto has = [&term](std::string_view letters) {
        for (const char c : letters)
            if (term.Count(c) == 0) return false;
        return true;
    };
    bool candidates = term.Count('<') + term.Count('=') + term.Count('>') + term.Count('|') != 0 ||
                      has("or") || has("not") || has("and") || has("Eqv");
    for (char code = 0; code <= 4; ++code) candidates = candidates || term.Count(code) != 0;
    if (!candidates) return;
    // Nothing changed since the pass last looked, its own reductions included: it would find
    // what it found then.
    const Term::Range dirty = term.Dirty(Term::kRelational);
    if (!dirty.changed) return;

    // The last two-character comparison gone, the one-character ones wait no longer anywhere.
    const bool twoCharacterFirst = term.TwoCharacterComparisons() > 0;
    const bool released = memory.twoCharacterFirst && !twoCharacterFirst;
    memory.twoCharacterFirst = twoCharacterFirst;

    const std::string_view text = term.Text();
    if (text.size() >= kWindowedFrom && text.front() == '(' && !released) {
        const Reach reach(text, edition);
        std::size_t from = reach.Left(reach.Left(dirty.from > 0 ? dirty.from - 1 : 0));
        std::size_t to = reach.Right(reach.Right(std::min(dirty.to + 1, text.size())));
        // Near the ends of the term the part takes them in: the pass stops at an operator there.
        if (from < 4) from = 0;
        if (to + 4 > text.size()) to = text.size();
        if ((from > 0 || to < text.size()) && PassOverPart(term, from, to, context)) return;
    }

    // The whole term as the part: without guards nothing is dropped.
    PassOverPart(term, 0, term.Size(), context);
}

}  // namespace abacor::detail

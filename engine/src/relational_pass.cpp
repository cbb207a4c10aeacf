// The relational and logical pass over the text: comparisons become "1" or "0", and the logical
// words join the truth digits around them. Its counterpart in the token rounds,
// TokenRounds::Relational (token_rounds.cpp), takes on short terms of the full edition only; every
// longer one is worked out here, where a round looks only around what changed.

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

#include "context.h"
#include "gap_text.h"
#include "logical_words.h"
#include "number.h"
#include "operand.h"
#include "passes.h"
#include "reductions.h"
#include "term.h"
#include "text.h"
#include "tuning.h"

namespace abacor::detail {

namespace {

// Whether the term holds a comparison or a logical word for the relational pass.
struct RelationalWork {
    bool comparisons = false;
    bool words = false;
    // Whether the two-character comparisons go first, when the caller knows it from a larger
    // text than the one the pass works on; otherwise the pass looks for one itself.
    std::optional<bool> twoCharacterFirst;
};

// Where a relational pass reduced: the characters in front of `first` and the last `untouched`
// ones are those it found there (a code character written back as its word aside).
struct ReductionSpan {
    bool any = false;
    std::size_t first = 0;
    std::size_t untouched = 0;
};

double RelationalOperandValue(std::string_view operand) {
    if (operand.starts_with('&')) return HexValue(operand.substr(1));
    if (operand.starts_with("-&")) return -static_cast<double>(HexValue(operand.substr(2)));
    return ReadNumber(operand);
}

// The pass's text while its workers reduce it, and where their reductions lie.
//
// Every reduction puts one character in place of three or more, and the workers go through the
// text from left to right (the word patterns of the earlier editions step back a few characters
// at most). The text is the term's kind of text (gap_text.h), so a reduction moves only the
// characters between it and the one before, not the whole rest of the text each time, and a
// chain of thousands of comparisons reduced in one go costs time in proportion to its length.
class ReducedText {
public:
    explicit ReducedText(std::string& text) : m_owner(text), m_text(std::move(text)) {}
    ReducedText(const ReducedText&) = delete;
    ReducedText& operator=(const ReducedText&) = delete;
    // The text in one piece again, as the string it was given.
    ~ReducedText() { m_owner = std::move(m_text).TakeText(); }

    std::size_t Size() const { return m_text.Size(); }
    char operator[](std::size_t index) const { return m_text[index]; }
    // The characters [from, to) in one piece. The workers take at most two at a time, an
    // occurrence's left and right operand: a search from a place leaves no gap behind it, and
    // the left operand's view moves a gap at most to the operator, in front of the right one.
    std::string_view View(std::size_t from, std::size_t to) { return m_text.View(from, to); }
    // The first occurrence of `pattern` at or after `from`, or npos.
    std::size_t Find(std::string_view pattern, std::size_t from) {
        if (from > Size()) return std::string::npos;
        const std::size_t found = m_text.View(from, Size()).find(pattern);
        return found == std::string::npos ? found : from + found;
    }
    // `length` characters at `position`, at least one, give way to `with`.
    void Replace(std::size_t position, std::size_t length, char with) {
        m_text.Take(position, length);
        m_text.Put(length, std::string_view(&with, 1));
        const std::size_t behind = Size() - position - 1;
        m_span.first = m_span.any ? std::min(m_span.first, position) : position;
        m_span.untouched = m_span.any ? std::min(m_span.untouched, behind) : behind;
        m_span.any = true;
    }
    const ReductionSpan& Span() const { return m_span; }

private:
    std::string& m_owner;
    GapText m_text;
    ReductionSpan m_span;
};

// Reduces, left to right, every occurrence of `op` with a complete operand on either side.
void Relational(ReducedText& term, std::string_view op, const Edition& edition) {
    const bool coded = edition.relational == RelationalKind::Coded;
    const CharSet& operand = edition.operandChars;
    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t at = term.Find(op, searchFrom);
        const std::size_t length = term.Size();
        if (at == std::string::npos || at < 1 || at + 3 > length) return;
        std::size_t leftStart = at;
        while (leftStart > 0 && operand.Contains(term[leftStart - 1])) --leftStart;
        const std::size_t rightStart = at + op.size();
        std::size_t rightEnd = rightStart;
        while (rightEnd < length && operand.Contains(term[rightEnd])) ++rightEnd;
        const std::string_view left = term.View(leftStart, at);
        const std::string_view right = term.View(rightStart, rightEnd);

        bool reducible = !left.empty() && !right.empty();
        if (coded && reducible) {
            // An operand with a letter is not a number yet: the comparison waits for a function
            // call beside it to be reduced.
            reducible = rightEnd < length &&
                        !(leftStart > 0 && kNotBeforeComparison.Contains(term[leftStart - 1])) &&
                        !kNotAfterComparison.Contains(term[rightEnd]) && !FailsLetterTest(left) &&
                        !FailsLetterTest(right);
        }
        if (!reducible) {
            searchFrom = at + 1;
            continue;
        }
        const double a = coded ? RelationalOperandValue(left) : ReadNumber(left);
        const double b = coded ? RelationalOperandValue(right) : ReadNumber(right);
        term.Replace(leftStart, rightEnd - leftStart, Compare(op, a, b) ? '1' : '0');
        searchFrom = leftStart + 1;
    }
}

bool IsTruthDigit(char c) {
    return c == '0' || c == '1';
}

// Reduces every occurrence of the logical word's code whose operands are truth digits and whose
// neighbours bind less strongly (a lower code), or as strongly for the one on the right.
void Logical(ReducedText& term, const LogicalWord& word) {
    const char mark = word.code;
    const auto codeOf = [](char c) { return static_cast<unsigned char>(c); };
    const unsigned code = codeOf(mark);
    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t at = term.Find(std::string_view(&mark, 1), searchFrom);
        if (at == std::string::npos) return;
        const std::size_t length = term.Size();
        if (word.Unary()) {
            if (at + 2 < length && IsTruthDigit(term[at + 1]) &&
                (term[at + 2] == ')' || IsLogicalCode(term[at + 2])))
                term.Replace(at, 2, word.truth[term[at + 1] - '0']);
        } else if (at >= 2 && at + 2 < length && IsTruthDigit(term[at - 1]) &&
                   IsTruthDigit(term[at + 1]) &&
                   (term[at - 2] == '(' || codeOf(term[at - 2]) < code) &&
                   (term[at + 2] == ')' || codeOf(term[at + 2]) <= code)) {
            term.Replace(at - 1, 3, word.truth[2 * (term[at - 1] - '0') + (term[at + 1] - '0')]);
        }
        searchFrom = at + 1;
    }
}

// The logical words of the earlier editions: each word's patterns (operand digits and word)
// replaced by its result, in this order, so `and` binds before `or`, `xor`, `eqv` and `not`, and
// only the digit next to a word counts.
constexpr const LogicalWord* kOrderedLogic[] = {
    &LogicalWordFor("and"),
    &LogicalWordFor("or"),
    &LogicalWordFor("xor"),
    &LogicalWordFor("Eqv"),
    &LogicalWordFor("not"),
};

// The first occurrence of a word's pattern at or after `from`. A pattern begins with the word
// or with a digit in front of it: the word, rare in the text, is looked for, and the digit in
// front of it checked, where a long run of digits would stop a search for the whole pattern at
// every digit.
std::size_t FindPattern(ReducedText& term, std::string_view pattern, std::size_t lead,
                        std::size_t from) {
    for (std::size_t at = term.Find(pattern.substr(lead), from + lead); at != std::string::npos;
         at = term.Find(pattern.substr(lead), at + 1))
        if (lead == 0 || term[at - 1] == pattern[0]) return at - lead;
    return std::string::npos;
}

// Replaces the first occurrence of the pattern and searches again from the front until none is
// left. Only the characters just in front of a replacement can begin a new occurrence. `lead` is
// 1 for a pattern that begins with a digit.
void ReplaceAllOf(ReducedText& term, std::string_view pattern, std::size_t lead, char result) {
    const std::size_t back = pattern.size() - 1;
    std::size_t position = FindPattern(term, pattern, lead, 0);
    while (position != std::string::npos) {
        term.Replace(position, pattern.size(), result);
        position = FindPattern(term, pattern, lead, position > back ? position - back : 0);
    }
}

// Every pattern of one word, "0and0" to "1and1" (or "not0" and "not1") in that order, replaced
// by its result digit.
void ReplaceWordPatterns(ReducedText& term, const LogicalWord& word) {
    // Most parts of a term hold few of the words, if any.
    if (term.Find(word.word, 0) == std::string::npos) return;
    char pattern[8];
    const std::size_t operands = word.Unary() ? 1 : 2;
    for (std::size_t row = 0; row < word.truth.size(); ++row) {
        std::size_t length = 0;
        if (operands == 2) pattern[length++] = row / 2 == 0 ? '0' : '1';
        length = static_cast<std::size_t>(
            std::copy(word.word.begin(), word.word.end(), pattern + length) - pattern);
        pattern[length++] = row % 2 == 0 ? '0' : '1';
        ReplaceAllOf(term, std::string_view(pattern, length), operands - 1, word.truth[row]);
    }
}

// The length a text has once its code characters are written as words again.
std::size_t DecodedLength(std::string_view text) {
    std::size_t length = text.size();
    for (std::size_t index = 0; index < text.size(); ++index) {
        while (index + 8 <= text.size() && IsDigit(text[index]) &&
               EightDigitsAt(text.data() + index))
            index += 8;
        if (index < text.size() && IsLogicalCode(text[index]))
            length += LogicalWordOf(text[index]).word.size() - 1;
    }
    return length;
}

// Writes every logical word as its code character. The words are replaced one after the other
// ("not", "and", "xor", "or", "Eqv"), each wherever it stands; as no two of them can overlap
// (only "or" lies within "xor", which goes first), one pass from the left that takes the longer
// word first replaces the same occurrences. The text only shrinks, so it is rewritten in place.
void EncodeWords(std::string& term) {
    std::size_t write = 0;
    for (std::size_t read = 0; read < term.size();) {
        if (read + 8 <= term.size() && IsDigit(term[read]) && EightDigitsAt(term.data() + read)) {
            std::memmove(term.data() + write, term.data() + read, 8);
            write += 8;
            read += 8;
        } else if (const LogicalWord* word = LogicalWordAt(term, read)) {
            term[write++] = word->code;
            read += word->word.size();
        } else {
            term[write++] = term[read++];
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
        if (read >= 8 && IsDigit(term[read - 1]) && EightDigitsAt(term.data() + read - 8)) {
            read -= 8;
            write -= 8;
            std::memmove(term.data() + write, term.data() + read, 8);
            continue;
        }
        const char c = term[--read];
        if (IsLogicalCode(c)) {
            const std::string_view word = LogicalWordOf(c).word;
            write -= word.size();
            std::copy(word.begin(), word.end(), term.begin() + static_cast<std::ptrdiff_t>(write));
        } else {
            term[--write] = c;
        }
    }
}

// What a character may begin, for FindRelationalWork's one look at each character.
enum class Lead : unsigned char { Nothing, Comparison, Code, WordLetter };

constexpr std::array<Lead, 256> kLeads = [] {
    std::array<Lead, 256> leads{};
    for (const char c : std::string_view("<=>|"))
        leads[static_cast<unsigned char>(c)] = Lead::Comparison;
    for (const LogicalWord& entry : kLogicalWords) {
        leads[static_cast<unsigned char>(entry.code)] = Lead::Code;
        leads[static_cast<unsigned char>(entry.word.front())] = Lead::WordLetter;
    }
    return leads;
}();

// Whether the term holds a comparison or a logical word, in one look at each character.
RelationalWork FindRelationalWork(std::string_view term) {
    RelationalWork work;
    const std::size_t length = term.size();
    for (std::size_t index = 0; index < length; ++index) {
        switch (kLeads[static_cast<unsigned char>(term[index])]) {
        case Lead::Nothing:
            // A long operand, eight digits a step.
            while (index + 9 <= length && EightDigitsAt(term.data() + index + 1)) index += 8;
            break;
        case Lead::Comparison: work.comparisons = true; break;
        // A code character in the term is read as the word it stands for.
        case Lead::Code: work.words = true; break;
        case Lead::WordLetter:
            work.words = work.words || LogicalWordAt(term, index) != nullptr;
            break;
        }
    }
    return work;
}

// The relational and logical pass over a text of its own, for which FindRelationalWork found
// `work`; the caller skips it when the professional level is off or the edition has none.
ReductionSpan PassOverText(std::string& term, EvaluationContext& context, RelationalWork work) {
    const Edition& edition = context.edition();
    const bool coded = edition.relational == RelationalKind::Coded;
    const bool comparisons = work.comparisons;
    const bool words = work.words;

    if (coded && words)
        // A code character is part of no word, so one pass per word replaces what ReplaceAll
        // would, without moving the rest of the term once for every word.
        EncodeWords(term);

    // While any two-character operator is present the one-character ones wait.
    bool groupA = work.twoCharacterFirst.value_or(false);
    if (comparisons && !work.twoCharacterFirst)
        for (const std::string_view op : {"<>", "=<", "<=", "=>", ">="})
            groupA = groupA || term.find(op) != std::string::npos;

    ReductionSpan span;
    {
        ReducedText text(term);
        if (comparisons)
            for (const std::string_view op :
                 groupA ? std::span<const std::string_view>(kTwoCharacterComparisons)
                        : std::span<const std::string_view>(kOneCharacterComparisons))
                Relational(text, op, edition);
        if (words) {
            if (coded) {
                for (const LogicalWord& word : kLogicalWords) Logical(text, word);
            } else {
                for (const LogicalWord* word : kOrderedLogic) ReplaceWordPatterns(text, *word);
            }
        }
        span = text.Span();
    }
    if (!coded || !words) return span;
    if (span.any) {
        span.first = DecodedLength(std::string_view(term).substr(0, span.first));
        span.untouched = DecodedLength(std::string_view(term).substr(term.size() - span.untouched));
    }
    DecodeWords(term, DecodedLength(term));
    return span;
}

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

// The characters of the term as Reach reads them, one at a time, wherever the term's gap is.
struct TermCharacters {
    Term& term;
    char operator[](std::size_t index) const { return term[index]; }
    std::size_t size() const { return term.Size(); }
};

// Digits are operand characters in every edition and letters of no word: Reach steps over a run
// of them at once, however long an operand the rounds grew.
constexpr const CharSet& kDigits = kDigitCharacters;
std::size_t DigitsEnd(std::string_view text, std::size_t from) {
    return from + RunLength(text.substr(from), kDigits);
}
std::size_t DigitsEnd(const TermCharacters& text, std::size_t from) {
    return text.term.RunEnd(from, kDigits);
}
std::size_t DigitsStart(std::string_view text, std::size_t to) {
    return to - RunLengthBack(text.substr(0, to), kDigits);
}
std::size_t DigitsStart(const TermCharacters& text, std::size_t to) {
    return text.term.RunStart(to, kDigits);
}

// Whether `word` stands in the text at `at`.
template <typename Text>
bool WordAt(const Text& text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t index = 0; index < word.size(); ++index)
        if (text[at + index] != word[index]) return false;
    return true;
}

// Whether the character at `index` belongs to a logical word.
template <typename Text>
bool IsWordLetter(const Text& text, std::size_t index) {
    if (!kLogicalWordLetters.Contains(text[index])) return false;
    for (const LogicalWord& entry : kLogicalWords)
        for (std::size_t offset = 0; offset < entry.word.size(); ++offset)
            if (index >= offset && WordAt(text, index - offset, entry.word)) return true;
    return false;
}

// Whether the characters at `index - 1` and `index` belong to one logical word.
template <typename Text>
bool InsideOneWord(const Text& text, std::size_t index) {
    if (index == 0 || !kLogicalWordLetters.Contains(text[index]) ||
        !kLogicalWordLetters.Contains(text[index - 1]))
        return false;
    for (const LogicalWord& entry : kLogicalWords)
        for (std::size_t offset = 1; offset < entry.word.size(); ++offset)
            if (index >= offset && WordAt(text, index - offset, entry.word)) return true;
    return false;
}

// How far the neighbourhood of an occurrence can reach: the pass of the coded kind sees a
// logical word as one character, which is no operand. Without comparisons (`comparisons` false:
// the term holds none of their characters) only logical words are reduced, and a word's
// neighbourhood is a few characters, however long the operands beside it are.
//
// A long operand with no comparison on either side is no operand of anything the pass reduces:
// a logical word reads only the digit next to it. Its far end lies outside the neighbourhood
// then, and an operand the rounds grow by a digit each round is not taken in whole every round.
// `edgeFree` tells whether a run of digits that begins at the start of the text is one of those
// (the text is a part cut out of the term behind a run found so).
template <typename Text>
class Reach {
public:
    Reach(Text text, const Edition& edition, bool comparisons, bool edgeFree = true)
        : m_text(text),
          m_operand(edition.operandChars),
          m_coded(edition.relational == RelationalKind::Coded),
          m_comparisons(comparisons),
          m_edgeFree(edgeFree) {}

    // The start of everything whose neighbourhood can take in `index`: an operand, an operator
    // and the operand in front of it, with room for the words of a logical operator.
    std::size_t Left(std::size_t index) const {
        for (int run = 0; run < 2; ++run) {
            while (index > 0 && Operand(index - 1)) {
                const std::size_t start = DigitsStart(m_text, index - 1);
                if (index - start > 2 * kLongOperand && NoComparisonOperand(start, index)) {
                    index -= kLongOperand;
                    break;
                }
                index = start;
            }
            index = index > kRelationalReach ? index - kRelationalReach : 0;
        }
        while (index > 0 && m_coded && InsideOneWord(m_text, index)) --index;
        return index;
    }

    // The end of everything whose neighbourhood can take in `index`.
    std::size_t Right(std::size_t index) const {
        for (int run = 0; run < 2; ++run) {
            while (index < m_text.size() && Operand(index)) index = DigitsEnd(m_text, index + 1);
            index = std::min(index + kRelationalReach, m_text.size());
        }
        while (index < m_text.size() && m_coded && InsideOneWord(m_text, index)) ++index;
        return index;
    }

    // Whether an operand begins at `start` with no comparison character in front of it.
    bool BeginsLoneOperand(std::size_t start) const {
        return start == 0 ? m_edgeFree
                          : !Operand(start - 1) && !kComparison.Contains(m_text[start - 1]);
    }

private:
    static constexpr CharSet kComparison = CharSet("<=>|");

    bool Operand(std::size_t index) const {
        return m_comparisons && m_operand.Contains(m_text[index]) &&
               !(m_coded && IsWordLetter(m_text, index));
    }

    // Whether the operand that holds the digits [start, index) is no comparison's: it begins
    // with them, and no comparison character stands in front of it or behind it.
    bool NoComparisonOperand(std::size_t start, std::size_t index) const {
        if (!BeginsLoneOperand(start)) return false;
        std::size_t end = index;
        while (end < m_text.size() && Operand(end)) end = DigitsEnd(m_text, end + 1);
        // A run that reaches the end of a part may go on behind it.
        return end < m_text.size() ? !kComparison.Contains(m_text[end]) : m_edgeFree;
    }

    Text m_text;
    const CharSet& m_operand;
    bool m_coded;
    bool m_comparisons;
    bool m_edgeFree;
};

// Whether the term holds a character of a comparison.
bool MayHoldComparison(const Term& term) {
    return term.Count('<') + term.Count('=') + term.Count('>') + term.Count('|') != 0;
}

// What the pass made of one part [from, to) of the term: the part's text with its guards, ")"
// in front and "(" behind where the term goes on, after the pass, and where it reduced.
struct PartPass {
    std::size_t from = 0;
    std::size_t to = 0;
    bool before = false;
    bool behind = false;
    std::string text;
    ReductionSpan span;
};

// Writes a part's result over the part, and returns where the pass must look again next time:
// where it reduced, as occurrences there saw the text before those reductions and the pass goes
// through the term only once. Nothing when it reduced nothing.
std::optional<ChangeLog::Range> WriteBack(Term& term, const PartPass& pass) {
    const std::string_view old = term.View(pass.from, pass.to);
    const std::string_view now = std::string_view(pass.text).substr(
        pass.before, pass.text.size() - pass.before - pass.behind);
    ReductionSpan span = pass.span;
    if (span.any) {
        span.first -= pass.before;
        span.untouched -= pass.behind;
    }
    // Code characters written back as words change the text but not what the pass sees.
    std::size_t first = CommonPrefix(now, old);
    std::size_t tail = CommonSuffix(now, old, std::min(now.size(), old.size()) - first);
    if (span.any) {
        first = std::min(first, span.first);
        tail = std::min(tail, span.untouched);
    }
    if (first + tail < now.size() || first + tail < old.size()) {
        // `now` lies in the part's own text, never in the term's.
        term.Replace(pass.from + first,
                     old.size() - tail - first,
                     now.substr(first, now.size() - tail - first));
    }
    if (!span.any) return std::nullopt;
    return ChangeLog::Range{pass.from + span.first, pass.from + now.size() - span.untouched, true};
}

// Where the pass looks next time: where it reduced, or nowhere.
void MarkForNextTime(Term& term, std::optional<ChangeLog::Range> dirty) {
    if (dirty)
        term.Changes().SetDirty(ChangeLog::kRelational, dirty->from, dirty->to);
    else
        term.Changes().MarkClean(ChangeLog::kRelational);
}

// The pass over the part [from, to) of the term, into `pass`; the term is not changed. A ")" in
// front and a "(" behind keep the occurrences at its edges from reading anything across them as
// operand or neighbour. False when the part's reductions came near its edges.
bool PassOverPart(Term& term, std::size_t from, std::size_t to, EvaluationContext& context,
                  PartPass& pass) {
    const std::string_view old = term.View(from, to);
    pass.from = from;
    pass.to = to;
    pass.before = from > 0;
    pass.behind = to < term.Size();
    std::string& part = pass.text;
    part.clear();
    part.reserve(old.size() + 2);
    if (pass.before) part.push_back(')');
    part.append(old);
    if (pass.behind) part.push_back('(');
    RelationalWork work = FindRelationalWork(part);
    pass.span = {};
    if (!work.comparisons && !work.words) return true;
    work.twoCharacterFirst = term.TwoCharacterComparisons() > 0;
    const ReductionSpan span = PassOverText(part, context, work);
    pass.span = span;
    if (!span.any) return true;
    // The guards are no operands, so no reduction takes them in.
    if (span.first < std::size_t{pass.before} || span.untouched < std::size_t{pass.behind})
        return false;
    const std::string_view now =
        std::string_view(part).substr(pass.before, part.size() - pass.before - pass.behind);
    const std::size_t first = span.first - pass.before;
    const std::size_t untouched = span.untouched - pass.behind;
    // A run of digits across the part's front edge, begun in front of it as a lone operand.
    const bool comparisons = MayHoldComparison(term);
    bool edgeFree = !pass.before;
    if (comparisons && pass.before && IsDigit(term[from - 1]) && IsDigit(term[from])) {
        const Reach<TermCharacters> whole(TermCharacters{term}, context.edition(), true);
        edgeFree = whole.BeginsLoneOperand(term.RunStart(from, kDigits));
    }
    const Reach<std::string_view> reach(now, context.edition(), comparisons, edgeFree);
    if (pass.before && reach.Left(first > 0 ? first - 1 : 0) == 0) return false;
    if (pass.behind && reach.Right(std::min(now.size() - untouched + 1, now.size())) == now.size())
        return false;
    return true;
}

// Whether the term holds a code character or every letter of a logical word. Spelt out word by
// word at compile time: the check runs in every round.
template <std::size_t... Index>
bool MayHoldLogicalWord(const Term& term, std::index_sequence<Index...>) {
    const auto has = [&term](std::string_view letters) {
        for (const char c : letters)
            if (term.Count(c) == 0) return false;
        return true;
    };
    return ((term.Count(kLogicalWords[Index].code) != 0) || ...) ||
           (has(kLogicalWords[Index].word) || ...);
}

}  // namespace

void RelationalPass(Term& term, EvaluationContext& context, RelationalMemory& memory) {
    const Edition& edition = context.edition();
    if (context.basicOnly() || edition.relational == RelationalKind::None) return;
    // Most terms hold no comparison and no logical word: their characters are not even there.
    const bool candidates =
        MayHoldComparison(term) ||
        MayHoldLogicalWord(term, std::make_index_sequence<std::size(kLogicalWords)>());
    if (!candidates) return;
    // Nothing changed since the pass last looked, its own reductions included: it would find
    // what it found then.
    const ChangeLog::Range dirty = term.Changes().Dirty(ChangeLog::kRelational);
    if (!dirty.changed) return;

    // The last two-character comparison gone, the one-character ones wait no longer anywhere.
    const bool twoCharacterFirst = term.TwoCharacterComparisons() > 0;
    const bool released = memory.twoCharacterFirst && !twoCharacterFirst;
    memory.twoCharacterFirst = twoCharacterFirst;

    const TermCharacters text{term};
    PartPass pass;
    if (text.size() >= kRelationalWindowsFrom && text[0] == '(' && !released) {
        const Reach<TermCharacters> reach(text, edition, MayHoldComparison(term));
        // Everything whose neighbourhood a changed part touches.
        const auto window = [&](ChangeLog::Range part) {
            std::size_t from = reach.Left(reach.Left(part.from > 0 ? part.from - 1 : 0));
            std::size_t to = reach.Right(reach.Right(std::min(part.to + 1, text.size())));
            if (from < kRelationalEdge) from = 0;
            if (to + kRelationalEdge > text.size()) to = text.size();
            return ChangeLog::Range{from, to, true};
        };
        const std::array<ChangeLog::Range, 2> parts =
            term.Changes().DirtyParts(ChangeLog::kRelational);
        ChangeLog::Range first = window(parts[0]);
        ChangeLog::Range second;
        if (parts[1].changed) {
            second = window(parts[1]);
            if (second.from <= first.to) {
                first.from = std::min(first.from, second.from);
                first.to = std::max(first.to, second.to);
                second = {};
            }
        }
        if (second.changed) {
            // Two parts far apart, a round's change at the front of a chain and another far
            // behind it: what lies between them is looked at by neither. Both are worked out
            // before either is written, so that a part that has to give way to the whole term
            // leaves the term as it was; the later one is written first, so that the earlier
            // one's place stays where it is.
            PartPass later;
            if (PassOverPart(term, second.from, second.to, context, later) &&
                PassOverPart(term, first.from, first.to, context, pass)) {
                std::optional<ChangeLog::Range> laterDirty = WriteBack(term, later);
                const std::optional<ChangeLog::Range> firstDirty = WriteBack(term, pass);
                if (laterDirty) {
                    // The earlier part's writing moved the later one by its change in length.
                    const std::size_t oldSize = pass.to - pass.from;
                    const std::size_t newSize = pass.text.size() - pass.before - pass.behind;
                    laterDirty->from = laterDirty->from + newSize - oldSize;
                    laterDirty->to = laterDirty->to + newSize - oldSize;
                }
                if (firstDirty && laterDirty)
                    term.Changes().SetDirtyParts(ChangeLog::kRelational, *firstDirty, *laterDirty);
                else
                    MarkForNextTime(term, firstDirty ? firstDirty : laterDirty);
                return;
            }
        } else if ((first.from > 0 || first.to < text.size()) &&
                   PassOverPart(term, first.from, first.to, context, pass)) {
            MarkForNextTime(term, WriteBack(term, pass));
            return;
        }
    }

    // The whole term as the part: without guards nothing is dropped.
    PassOverPart(term, 0, term.Size(), context, pass);
    MarkForNextTime(term, WriteBack(term, pass));
}

}  // namespace abacor::detail

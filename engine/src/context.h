#pragma once
// The state of one engine call that the passes share: the edition, the switches, the variables,
// the call's own random generator and the thread's scratch storage.

#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edition.h"

namespace abacor::detail {

// Thrown by a `vld` whose argument is 0: the whole call answers "()".
struct ValidityStop {};

// What the parenthesis pass of one round leaves to the next: each "(" it passed over with the
// end of the text that decided it, and where its search went on after the last one.
struct ParenthesisMemory {
    struct Window {
        std::size_t open;
        std::size_t end;
    };
    std::vector<Window> windows;
    std::size_t next = 0;

    // Forgets everything for a new term; a long one's windows do not stay in memory.
    void Clear() {
        if (windows.capacity() > 4096) windows = {};
        windows.clear();
        next = 0;
    }
};

// Storage the passes write their intermediate texts into. It exists so that a call allocates
// nothing on the hot path once the storage has grown to what the terms need (a plot makes up to
// 9,632 calls a redraw): it is kept from call to call, one instance per thread, which Evaluate
// keeps thread_local and hands to the call's context, so two threads never share it. A buffer a
// long term made large is given back when the pass is done with it (ReleaseIfLarge, and
// ParenthesisMemory::Clear for the windows), so one huge term does not hold its memory for the
// life of the thread; the prepared term's room only by the next short term.
struct Scratch {
    std::string prepared;           // the prepared term
    ParenthesisMemory parentheses;  // the parenthesis pass's windows, from round to round
    std::string previous;           // the term as the round found it
    std::string groupText;          // the prepared inner text of a parenthesis group
    std::string groupValue;         // the value that replaces the group
    std::string levelDone;          // the part of the term an arithmetic level worked on
    std::string levelValue;         // the value of one arithmetic reduction
};

class EvaluationContext {
public:
    EvaluationContext(const Edition& edition, bool basicOnly,
                      std::span<const std::string> variables, std::int32_t variableCount,
                      Scratch& scratch)
        : m_edition(edition),
          m_basicOnly(basicOnly),
          m_variables(variables),
          m_variableCount(variableCount),
          m_scratch(scratch) {}

    const Edition& edition() const { return m_edition; }
    bool basicOnly() const { return m_basicOnly; }
    std::int32_t variableCount() const { return m_variableCount; }
    Scratch& scratch() const { return m_scratch; }

    // Entry `index` of the table; an index past the caller's table reads as an empty entry.
    std::string_view Variable(std::int64_t index) const;

    // Counts one `var` substitution of `entry`. A variable that refers to itself would make the
    // term grow, or come back, round after round for ever; past a bound no sensible term reaches
    // the call ends with the out-of-stack error. An inert entry (IsInertEntry) is not counted:
    // it cannot bring a reference back, so its reads end with the references the term holds,
    // however many there are.
    void CountSubstitution(std::string_view entry);

    // A single-precision value in [0, 1). The generator is seeded from the time of day, with
    // sub-second resolution, when the call first draws.
    float NextRandom();

private:
    const Edition& m_edition;
    bool m_basicOnly;
    std::span<const std::string> m_variables;
    std::int32_t m_variableCount;
    Scratch& m_scratch;
    std::int32_t m_substitutions = 0;
    std::uint64_t m_substituted = 0;       // characters all substitutions brought in
    std::uint64_t m_substitutionWork = 0;  // the sum of m_substituted over the substitutions
    std::optional<std::mt19937> m_generator;
};

// Whether an entry can take no part in a reference to a variable: it has none of the letters of
// "var", in either case, and no code character, which the relational pass would write back as a
// logical word's letters. Every other character of a reference must stand in the term already,
// so the reads of inert entries are as many as the references the term holds.
bool IsInertEntry(std::string_view entry);

// Preparation: letter case, blanks, alternative signs, minus signs, brackets. The text comes
// behind the "(" that will enclose it; empty when nothing is left.
std::string PrepareTerm(std::string_view trimmed, const Edition& edition);
// The same into `term`, whose room is used again.
void PrepareTermInto(std::string& term, std::string_view trimmed, const Edition& edition);

// Closes the parenthesis PrepareTerm opened and, where the edition does, balances them.
void EncloseTerm(std::string& term, const Edition& edition);

class Term;

// The rounds: arithmetic, parenthesis and relational pass until a round changes nothing.
// The prepared term is left to the rounds, which may take it over.
std::string ReduceInRounds(std::string& prepared, EvaluationContext& context);

void ArithmeticPass(Term& term, EvaluationContext& context);

// One operation of the arithmetic pass on its operands' values (level 0 to 4: power, product,
// quotient, remainder, sum), its number text into `value`. A guarded operation (a negative
// exponent, 0^0, a divisor of 0) is not reduced, or ends its level in the editions that do so.
enum class Outcome { Reduced, NotReduced, LevelEnds };
Outcome ComputeOperation(int level, double l, double r, const Edition& edition, std::string& value);

// Level 0 to 4: the operator, the operators that block it on either side, and the operator that
// joins the blocking ones once an occurrence of the level has passed the first test (0 where the
// set does not grow), with the set it then is.
struct ArithmeticLevel {
    char op;
    CharSet blocking;
    char grows;
    CharSet grown;
};

inline constexpr ArithmeticLevel kArithmeticLevels[] = {
    {'^', CharSet(""), '^', CharSet("^")},
    {'*', CharSet("^#"), '/', CharSet("^#/")},
    {'/', CharSet("^#"), 0, CharSet("^#")},
    {'#', CharSet("^"), 0, CharSet("^")},
    {'+', CharSet("^#*/"), 0, CharSet("^#*/")},
};

// The rounds over a term of numbers, operators, parentheses and the pure function words, worked
// on as a short list of tokens instead of text: the same reductions in the same order, without
// copying text around. Nothing when the term holds anything else or the list cannot follow the
// text (a value that would join a neighbouring operand, an error): the rounds over the text then
// work it out, and nothing the attempt did is seen.
std::optional<std::string> ReduceAsTokens(std::string_view term, EvaluationContext& context);
void ParenthesisPass(Term& term, EvaluationContext& context, ParenthesisMemory& memory);

// Whether the term holds a comparison or a logical word for the relational pass.
struct RelationalWork {
    bool comparisons = false;
    bool words = false;
    // Whether the two-character comparisons go first, when the caller knows it from a larger
    // text than the one the pass works on; otherwise the pass looks for one itself.
    std::optional<bool> twoCharacterFirst;
};
RelationalWork FindRelationalWork(std::string_view term);

// Where a relational pass reduced: the characters in front of `first` and the last `untouched`
// ones are those it found there (a code character written back as its word aside).
struct ReductionSpan {
    bool any = false;
    std::size_t first = 0;
    std::size_t untouched = 0;
};

// The relational and logical pass over a term for which FindRelationalWork found `work`; the
// caller skips it when the professional level is off or the edition has none.
ReductionSpan RelationalPass(std::string& term, EvaluationContext& context, RelationalWork work);

// What the relational pass of one round leaves to the next: whether the two-character
// comparisons went first, keeping every one-character comparison waiting.
struct RelationalMemory {
    bool twoCharacterFirst = false;
};

// The relational pass of one round over the term, where the professional level and the edition
// have one.
void RelationalPass(Term& term, EvaluationContext& context, RelationalMemory& memory);

// The value of a function call into `value`; false when the function declines.
bool ApplyFunction(Function function, std::string_view innerText, double x,
                   EvaluationContext& context, std::string& value);

// The console answer for the trimmed term, or nothing when it is no command.
std::optional<std::string> ConsoleAnswer(std::string_view trimmed, bool answerVersionOnly,
                                         bool basicOnly, std::int32_t variableCount,
                                         const Edition& edition);

}  // namespace abacor::detail

#pragma once
// The state of one engine call that the passes share: the edition, the switches, the variables,
// the call's own random generator and the thread's scratch storage. The passes themselves are
// declared in passes.h.

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edition.h"
#include "text_memory.h"
#include "tuning.h"

namespace abacor::detail {

// Thrown by a `vld` whose argument is 0: the whole call answers "()".
struct ValidityStop {};

// What the parenthesis search found in the rounds before: the "(" it passed over, each with its
// window (the "(" and the end of the text that decided it), so that the next round looks again
// only at those whose window the text changed in. In front of the part that changed they stand
// where they stood; behind it they moved with the text, so they are kept as distances from its
// end, and a round whose change lies in front of thousands of them moves none.
struct ParenthesisMemory {
    struct Window {
        std::size_t open;
        std::size_t end;
        std::size_t run;  // the end of the run of operand characters behind the "("
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // In positions: every "(" in front of frontEnd is one of them.
    std::vector<Window> front;
    std::size_t frontEnd = 0;
    // In distances from the end of the text (of `size` characters), in the order of the text:
    // every "(" from backStart to backEnd (distances too) is one of them; none when they are equal.
    std::deque<Window> back;
    std::size_t backStart = 0;
    std::size_t backEnd = 0;
    std::size_t size = 0;
    // No "(" stands from `openFree` on, in the text of `openFreeSize` characters as the pass last
    // looked, but where the text changed since; kNone when that is not known.
    std::size_t openFree = kNone;
    std::size_t openFreeSize = 0;
    // The stretch the search last passed over without finding a "(", kept by the term as its
    // text changes.
    OpenStretch openStretch;

    // Forgets everything for a new term; a long one's windows do not stay in memory.
    void Clear() {
        if (front.capacity() > kKeptWindows) front = {};
        front.clear();
        if (back.size() > kKeptWindows) back = {};
        back.clear();
        frontEnd = 0;
        backStart = backEnd = 0;
        size = 0;
        openFree = kNone;
        openFreeSize = 0;
        openStretch.Clear();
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
    std::string groupText;          // the prepared inner text of a parenthesis group
    std::string groupValue;         // the value that replaces the group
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
    // the call ends with the out-of-stack error. An inert entry is not counted: one with none of
    // the letters of "var", in either case, and no code character (which the relational pass
    // would write back as a logical word's letters) cannot bring a reference back, so its reads
    // end with the references the term holds, however many there are.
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

}  // namespace abacor::detail

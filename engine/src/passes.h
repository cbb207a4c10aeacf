#pragma once
// The steps of one engine call, in the order a term meets them, and the file of each:
//
//   Evaluate (evaluate.cpp)
//     ConsoleAnswer (console.cpp): a console command is answered at once.
//     PrepareTermInto, EncloseTerm (preparation.cpp): letter case, blanks, signs and brackets
//       written the one way the rounds read them, the whole term in one pair of parentheses,
//       balanced (BalanceParentheses) where the token rounds do not take it as it is.
//     ReduceInRounds (evaluate.cpp): rounds until a round changes nothing, in one of two ways.
//       ReduceAsTokens (token_rounds.cpp), the fast way: a term of numbers, operators, groups
//         and the pure function words of the full edition, as a list of tokens (token_list.h).
//       The rounds over the text (term.h), for every other term and edition, three passes a
//       round:
//         ArithmeticPass (arithmetic_pass.cpp)     - TokenRounds::RunLevel
//         ParenthesisPass (parenthesis_pass.cpp)   - TokenRounds::Parentheses, ReduceGroup
//         RelationalPass (relational_pass.cpp)     - TokenRounds::Relational, short terms only
//
// The two ways give the same text for every term they both take on. What they share, the
// reductions themselves (when an occurrence is reduced and what replaces it), is in
// reductions.h; what is left to each is how it finds its occurrences. The engine's tests and
// fuzz targets can turn the token rounds off (testing.h) to check that the two agree.
//
// The rules themselves, without any of what follows, are written out plainly in the reference
// algorithm (tests/reference/src/reference_engine.cpp): one pass after another over a string,
// each scanning the whole term. Read it first; everything below only makes the same rounds
// cheaper, and the differential tests and fuzz targets hold the engine to it.
//
// What each speed memory is for, one question each:
//   On the text
//     GapText (gap_text.h)            where the latest replacements were: a replacement moves
//                                     only the text between its gap and its place.
//     Term's census (term.h)          which characters the term holds: a pass with none of its
//                                     own skips, and the rounds end without a pass.
//     ChangeLog watchers              what changed since each pass last looked: it looks again
//       (change_log.h)                only there.
//     ChangeLog round undo            whether a round brought the text back (only where a
//                                     variable can bring it back).
//     RunMemory (text_memory.h)       where the long runs of operand characters and digits are:
//                                     an operand that grows every round is not read whole.
//     OpenStretch (text_memory.h)     which long stretch holds no "(", kept exact at every
//                                     replacement: the group search skips it when it starts in it.
//     ParenthesisMemory (context.h)   which "(" the group search passed over, and the text that
//                                     decided each: it starts at the first one that changed; and
//                                     from where on no "(" stands but where the text changed
//                                     since (openFree): it ends there.
//     ArithmeticMemory (below)        per level, the occurrence that grows its blocking set and
//                                     where a guarded occurrence ended the level.
//     RelationalMemory (below)        whether the two-character comparisons went first.
//   On the token list (token_list.h)
//     the number tokens' values       each number read once, with whether it is written plain.
//     the changed slots and m_seen    what changed since each level and the group search looked;
//                                     a short list keeps masks of its marks instead and is looked
//                                     at whole (and its group search keeps only the first slot).
//     m_firstFrom, m_groupsFrom       where each level's first growing occurrence and the group
//                                     search start, the changes aside.
//   From call to call
//     Scratch (context.h),            room for the texts and tokens, so that a call allocates
//       TokenStorage (token_list.h)   nothing once it has grown to what the terms need.
// The sizes and distances they work with are in tuning.h, each with its reason.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "context.h"
#include "edition.h"

namespace abacor::detail {

class Term;

// ---- Before the rounds ----

// The console answer for the trimmed term, or nothing when it is no command.
std::optional<std::string> ConsoleAnswer(std::string_view trimmed, bool answerVersionOnly,
                                         bool basicOnly, std::int32_t variableCount,
                                         const Edition& edition);

// Preparation into `term`, whose room is used again: letter case, blanks, alternative signs,
// minus signs, brackets. The text comes behind the "(" that will enclose it; empty when nothing
// is left.
void PrepareTermInto(std::string& term, std::string_view trimmed, const Edition& edition);

// Closes the parenthesis the preparation opened.
void EncloseTerm(std::string& term, const Edition& edition);

// Where the edition does, balances the parentheses of the enclosed term: closing ones go behind
// it, opening ones in front. Whether that changed it. The token rounds take only a balanced
// term, so most terms never need the count.
bool BalanceParentheses(std::string& term, const Edition& edition);

// ---- The rounds ----

// The rounds: the token rounds where they take the term on, otherwise arithmetic, parenthesis
// and relational pass until a round changes nothing. The prepared term is left to the rounds,
// which may take it over. The result goes into `result`; `value`, where given, gets the value
// the result reads as when the rounds end with a lone number whose value they know.
void ReduceInRounds(std::string& prepared, EvaluationContext& context, std::string& result,
                    std::optional<double>* value = nullptr);

// The rounds over a term of numbers, operators, parentheses and the pure function words, worked
// on as a short list of tokens instead of text: the same reductions in the same order, without
// copying text around. Nothing when the term holds anything else or the list cannot follow the
// text (a value that would join a neighbouring operand), or while the token rounds are turned
// off (testing.h): the rounds over the text then work it out, and nothing the attempt did is
// seen. True when they took the term, its result in `result` and, as ReduceInRounds gives it,
// its value in `value`. A run-time error ends the call from here as it would from the text
// rounds, which would meet it at the same reduction: a long chain that overflows far along is
// not worked out a second time only to fail there again.
bool ReduceAsTokens(std::string_view term, EvaluationContext& context, std::string& result,
                    std::optional<double>* value = nullptr);

// What the arithmetic pass of one round leaves to the next, for each level: where the first
// occurrence that grows the level string stood (the end of the term when there was none; npos
// where the string does not grow) and where a guarded operation ended the level (npos when the
// scan went through), in a text of `size` characters.
struct ArithmeticMemory {
    struct Level {
        std::size_t first = std::string::npos;
        std::size_t endedAt = std::string::npos;
        std::size_t size = 0;
    };
    std::array<Level, 5> levels{};
};

// The arithmetic pass of one round: the operators level by level, wherever both operands are
// plain numbers.
void ArithmeticPass(Term& term, EvaluationContext& context, ArithmeticMemory& memory);

// The parenthesis pass of one round: at most one group, with the function word in front of it
// or the power behind it. `memory` is what its search found in the rounds before.
void ParenthesisPass(Term& term, EvaluationContext& context, ParenthesisMemory& memory);

// What the relational pass of one round leaves to the next: whether the two-character
// comparisons went first, keeping every one-character comparison waiting.
struct RelationalMemory {
    bool twoCharacterFirst = false;
};

// The relational pass of one round over the term, where the professional level and the edition
// have one.
void RelationalPass(Term& term, EvaluationContext& context, RelationalMemory& memory);

}  // namespace abacor::detail

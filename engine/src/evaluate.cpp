// The engine call from end to end (passes.h shows its steps) and its rounds: the token rounds
// where they take the term on, otherwise the three passes over the text, round after round. The
// loop below is the counterpart of TokenRounds::Run (token_rounds.cpp).

#include <algorithm>
#include <new>
#include <stdexcept>

#include "abacor/common/text.h"
#include "abacor/engine.h"
#include "context.h"
#include "number.h"
#include "passes.h"
#include "term.h"
#include "text.h"
#include "tuning.h"

namespace abacor {

namespace detail {

// Rounds of the three passes until a round leaves the term as it found it. A "+" right after "("
// is dropped before each round and does not count as a change of that round.
void ReduceInRounds(std::string& prepared, EvaluationContext& context, std::string& result,
                    std::optional<double>* value) {
    if (ReduceAsTokens(prepared, context, result, value)) return;
    // The token rounds take a balanced term only; one typed with a parenthesis still open is
    // balanced and offered to them again.
    const Edition& edition = context.edition();
    if (BalanceParentheses(prepared, edition) && ReduceAsTokens(prepared, context, result, value))
        return;
    // What the passes remember from round to round: the runs of operand characters and digits
    // they read, and each pass's own memory.
    RunMemory runs;
    ParenthesisMemory& parentheses = context.scratch().parentheses;
    parentheses.Clear();
    RelationalMemory relational;
    ArithmeticMemory arithmetic;
    Term term(std::move(prepared), runs, parentheses.openStretch);
    ChangeLog& changes = term.Changes();
    for (;;) {
        // Without parentheses, operators, comparisons, logical words and a pair of minus signs
        // no pass finds anything, and the round would end the rounds: most results are a plain
        // number after their last group has gone.
        if (term.Count('(') == 0 && term.Count('-') < 2 && !term.MayHoldOperators()) break;
        if (edition.dropPlusAfterParenthesis)
            ReplacePairsWhereChanged(term, ChangeLog::kPlusDrop, "(+", "(");
        changes.TakeChanged();
        // A round may reduce something and bring the same text back: a variable entry that holds
        // what was just reduced. Every other change leaves an operator, a parenthesis or a sign
        // fewer, so only a term that can call a variable keeps what the round replaced, to
        // compare. (A code character can be written back as "Eqv", whose "v" could begin a call.)
        const bool mayComeBack = term.Count('v') + term.Count('V') + term.Count('\0') != 0;
        changes.MarkRound(mayComeBack, term.Size());
        ArithmeticPass(term, context, arithmetic);
        ParenthesisPass(term, context, parentheses);
        RelationalPass(term, context, relational);
        // The rounds end when the term is as the round found it.
        if (!changes.TakeChanged() || (mayComeBack && changes.IsAsAtMark(term.Text()))) break;
    }
    result = std::move(term).TakeText();
}

namespace {

std::string ErrorText(int number) {
    if (number == kErrorOverflow) return "Overflow";
    return "Error (" + std::to_string(number) + ")";
}

// Evaluate's work, its result written into `result`; `value`, where given, as ReduceInRounds
// gives it.
void EvaluateInto(std::string& result, std::string_view term, bool answerVersionOnly,
                  bool basicOnly, std::span<const std::string> variables,
                  std::int32_t variableCount, const Edition& edition,
                  std::optional<double>* value) {
    try {
        if (!edition.hasVariables) {
            variables = {};
            variableCount = 0;
        } else if (edition.shortVariableCount) {
            variableCount = std::clamp<std::int32_t>(variableCount, -32768, 32767);
        }
        const std::string_view trimmed = TrimBlanks(term);
        if (std::optional<std::string> answer =
                ConsoleAnswer(trimmed, answerVersionOnly, basicOnly, variableCount, edition)) {
            result = std::move(*answer);
            return;
        }

        // The prepared term is written into room kept from call to call, which a long term made
        // large only for as long as long terms follow.
        thread_local Scratch scratch;
        std::string& prepared = scratch.prepared;
        if (trimmed.size() <= kLongTerm) ReleaseIfLarge(prepared);
        PrepareTermInto(prepared, trimmed, edition);
        if (prepared.empty()) {
            result.assign(edition.emptyTermGivesVersion ? edition.versionText : std::string_view());
            return;
        }
        EncloseTerm(prepared, edition);

        // From here on a run-time error ends the call with its error text.
        EvaluationContext context(edition, basicOnly, variables, variableCount, scratch);
        ReduceInRounds(prepared, context, result, value);
        return;
    } catch (const RuntimeError& error) {
        result = ErrorText(error.number);
    } catch (const ValidityStop&) {
        result = "()";
    } catch (const std::bad_alloc&) {
        result = ErrorText(kErrorOutOfMemory);
    } catch (const std::length_error&) {
        result = ErrorText(kErrorOutOfMemory);
    }
    if (value != nullptr) *value = std::nullopt;
}

}  // namespace

}  // namespace detail

std::string Evaluate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition) {
    std::string result;
    detail::EvaluateInto(
        result, term, answerVersionOnly, basicOnly, variables, variableCount, edition, nullptr);
    return result;
}

double EvaluateValue(std::string& result, std::string_view term, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition) {
    std::optional<double> value;
    detail::EvaluateInto(result, term, false, basicOnly, variables, variableCount, edition, &value);
    return value ? *value : ReadNumber(result);
}

std::string Calculate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                      const Edition& edition) {
    static const std::string kEmptyTable[1];
    return Evaluate(term, answerVersionOnly, basicOnly, kEmptyTable, 0, edition);
}

}  // namespace abacor

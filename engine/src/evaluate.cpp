#include <algorithm>
#include <new>
#include <stdexcept>

#include "abacor/engine.h"
#include "context.h"
#include "number.h"
#include "term.h"
#include "text.h"

namespace abacor {

namespace detail {

namespace {

// The relational pass works on the whole text when the term holds anything for it; its changes
// go back into the term as one replacement of the part that differs.
void RelationalPassOn(Term& term, EvaluationContext& context) {
    const Edition& edition = context.edition();
    if (context.basicOnly() || edition.relational == RelationalKind::None) return;
    // Most terms hold no comparison and no logical word: their characters are not even there.
    std::size_t candidates = term.Count('<') + term.Count('=') + term.Count('>') + term.Count('|') +
                             term.Count('n') + term.Count('o') + term.Count('E');
    for (char code = 0; code <= 4; ++code) candidates += term.Count(code);
    if (candidates == 0) return;
    const RelationalWork work = FindRelationalWork(term.Text());
    if (!work.comparisons && !work.words) return;
    std::string text = term.Text();
    RelationalPass(text, context, work);
    const std::string& old = term.Text();
    if (text == old) return;
    std::size_t first = 0;
    while (first < text.size() && first < old.size() && text[first] == old[first]) ++first;
    std::size_t tail = 0;
    while (tail < text.size() - first && tail < old.size() - first &&
           text[text.size() - 1 - tail] == old[old.size() - 1 - tail])
        ++tail;
    term.Replace(first, old.size() - tail - first,
                 std::string_view(text).substr(first, text.size() - tail - first));
}

}  // namespace

// Rounds of the three passes until a round leaves the term as it found it. A "+" right after "("
// is dropped before each round and does not count as a change of that round.
std::string ReduceInRounds(std::string prepared, EvaluationContext& context) {
    const Edition& edition = context.edition();
    Term term(std::move(prepared));
    ParenthesisMemory parentheses;
    std::string previous;
    for (;;) {
        if (edition.dropPlusAfterParenthesis) term.ReplaceAllWhereChanged(Term::kPlusDrop, "(+", "(");
        term.TakeChanged();
        previous = term.Text();
        ArithmeticPass(term, context);
        ParenthesisPass(term, context, parentheses);
        RelationalPassOn(term, context);
        // A round may reduce something and bring the same text back (a variable entry that
        // holds what was just reduced); the rounds end when the term is as the round found it.
        if (!term.TakeChanged() || term.Text() == previous) break;
    }
    return term.Text();
}

namespace {

std::string ErrorText(int number) {
    if (number == kErrorOverflow) return "Overflow";
    return "Error (" + std::to_string(number) + ")";
}

}  // namespace

}  // namespace detail

std::string Evaluate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                     std::span<const std::string> variables, std::int32_t variableCount,
                     const Edition& edition) {
    using namespace detail;
    try {
        if (!edition.hasVariables) {
            variables = {};
            variableCount = 0;
        } else if (edition.shortVariableCount) {
            variableCount = std::clamp<std::int32_t>(variableCount, -32768, 32767);
        }
        const std::string_view trimmed = Trim(term);
        if (std::optional<std::string> answer =
                ConsoleAnswer(trimmed, answerVersionOnly, basicOnly, variableCount, edition))
            return std::move(*answer);

        std::string prepared = PrepareTerm(trimmed, edition);
        if (prepared.empty())
            return edition.emptyTermGivesVersion ? std::string(edition.versionText) : std::string();
        EncloseTerm(prepared, edition);

        // From here on a run-time error ends the call with its error text.
        EvaluationContext context(edition, basicOnly, variables, variableCount);
        return ReduceInRounds(std::move(prepared), context);
    } catch (const RuntimeError& error) {
        return ErrorText(error.number);
    } catch (const ValidityStop&) {
        return "()";
    } catch (const std::bad_alloc&) {
        return ErrorText(kErrorOutOfMemory);
    } catch (const std::length_error&) {
        return ErrorText(kErrorOutOfMemory);
    }
}

std::string Calculate(std::string_view term, bool answerVersionOnly, bool basicOnly,
                      const Edition& edition) {
    static const std::string kEmptyTable[1];
    return Evaluate(term, answerVersionOnly, basicOnly, kEmptyTable, 0, edition);
}

}  // namespace abacor

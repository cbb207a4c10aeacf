#include "context.h"
#include "text.h"

namespace abacor::detail {

std::string PrepareTerm(std::string_view trimmed, const Edition& edition) {
    // Only E (exponent) and P (pi) stay upper case; a "+" right after an exponent letter goes.
    std::string term = NormaliseLetterCase(trimmed);

    // Blanks go before the signs are rewritten: "2* -3" must read as "2*-3", not as "2*+-3".
    std::erase(term, ' ');

    ReplaceAll(term, ",", ".");
    ReplaceAll(term, ":", "/");
    ReplaceAll(term, "--", "+");

    // Subtraction becomes the sum of a negative operand; the minus belongs to what follows it.
    ReplaceEachOnce(term, "-", "+-");

    // After an operator, an opening parenthesis or an exponent letter the plus is not wanted.
    ReplaceAll(term, "#+-", "#-");
    ReplaceAll(term, "^+-", "^-");
    ReplaceAll(term, "*+-", "*-");
    ReplaceAll(term, "/+-", "/-");
    ReplaceAll(term, "++-", "+-");
    ReplaceAll(term, "(+-", "(-");
    if (edition.relationalInPreparation) {
        ReplaceAll(term, "=+-", "=-");
        ReplaceAll(term, ">+-", ">-");
        ReplaceAll(term, "<+-", "<-");
    }
    ReplaceAll(term, "E+-", "E-");
    if (edition.percentAsDivision) ReplaceAll(term, "%", "/100");

    ReplaceAll(term, "{", "(");
    ReplaceAll(term, "[", "(");
    ReplaceAll(term, "]", ")");
    ReplaceAll(term, "}", ")");
    return term;
}

void EncloseTerm(std::string& term, const Edition& edition) {
    term.insert(term.begin(), '(');
    term.push_back(')');
    if (!edition.balanceParentheses) {
        // Without the round's "(+" drop, a leading minus would stay written as "(+-".
        if (term.starts_with("(+-")) term.erase(1, 1);
        return;
    }
    const std::int32_t opening = CountOf(term, "(");
    const std::int32_t closing = CountOf(term, ")");
    if (opening > closing)
        term.append(static_cast<std::size_t>(opening - closing), ')');
    else if (closing > opening)
        term.insert(0, static_cast<std::size_t>(closing - opening), '(');
}

}  // namespace abacor::detail

// The console: a term that is a command ("help", "version", ...) is answered from the edition's
// table before any preparation. No way of working out a term sees it.

#include <algorithm>

#include "abacor/common/text.h"
#include "context.h"
#include "passes.h"
#include "text.h"

namespace abacor::detail {

std::optional<std::string> ConsoleAnswer(std::string_view trimmed, bool answerVersionOnly,
                                         bool basicOnly, std::int32_t variableCount,
                                         const Edition& edition) {
    // Keys are short and upper case shrinks a character at most to half its bytes, so a longer
    // input cannot match and is not upper-cased at all.
    if (trimmed.size() > 64) return std::nullopt;
    // Every key starts with one of these; most terms start with a digit and are no command.
    static constexpr CharSet kFirstCharacters("BAPEHCVN?/bapehcvn");
    if (!trimmed.empty() && !kFirstCharacters.Contains(trimmed.front())) return std::nullopt;
    // An ASCII input is compared letter by letter, without an upper-case copy: most terms that
    // start like a key (a function word) have no key of their length at all.
    const bool ascii = IsAscii(trimmed);
    if (ascii && trimmed.size() < 64 && ((edition.consoleKeyLengths >> trimmed.size()) & 1) == 0)
        return std::nullopt;
    const std::string key = ascii ? std::string() : UpperCase(trimmed);
    const auto matches = [&](std::string_view rowKey) {
        if (!ascii) return rowKey == key;
        return rowKey.size() == trimmed.size() &&
               std::equal(rowKey.begin(), rowKey.end(), trimmed.begin(), [](char k, char c) {
                   return k == AsciiUpper(c);
               });
    };
    constexpr std::string_view kDisabled = "This feature is disabled";
    for (const ConsoleRow& row : edition.console) {
        if (!matches(row.key)) continue;
        if (answerVersionOnly) return std::string(edition.versionText);
        switch (row.answer) {
        case Answer::Fixed: return std::string(row.text);
        case Answer::HelpHint: return std::string(edition.helpHint);
        case Answer::Version: return std::string(edition.versionText);
        case Answer::Copyright: return std::string(edition.copyright);
        case Answer::Email: return std::string(edition.email);
        case Answer::Homepage: return std::string(edition.homepage);
        case Answer::Professional:
            if (basicOnly) return std::string(kDisabled);
            return std::string(edition.professionalList) + (variableCount != 0 ? " var()" : "");
        case Answer::Commands:
            return basicOnly ? "Please choose: basic advanced"
                             : "Please choose: basic advanced professional";
        case Answer::ProfessionalOnly: return std::string(basicOnly ? kDisabled : row.text);
        case Answer::VariablesOnly:
            return std::string(basicOnly || variableCount == 0 ? kDisabled : row.text);
        }
    }
    return std::nullopt;
}

}  // namespace abacor::detail

// The four editions as the reference algorithm knows them, the console's answers, and the
// letter case of preparation and of console keys. The console's tables and the editions' texts
// are the engine's own (edition.h): they are texts to show, not rules of evaluation.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdlib>

#include "edition.h"
#include "rules.h"

namespace abacor::reference {

namespace {

// The function words of the full edition. The parenthesis pass lowers the three characters in
// front of an opening parenthesis and looks them up here, so a word missing from this table is
// left standing in the term.
constexpr FunctionWord kFullFunctions[] = {
    {"log", Function::Log},
    {"sqr", Function::Sqr},
    {"sin", Function::Sin},
    {"cos", Function::Cos},
    {"tan", Function::Tan},
    {"atn", Function::Atn},
    {"int", Function::Int},
    {"cnt", Function::Cnt},
    {"abs", Function::Abs},
    {"sgn", Function::Sgn},
    {"fac", Function::Fac},
    {"fix", Function::Fix},
    {"frc", Function::Frc},
    {"hex", Function::Hex},
    {"rnd", Function::Rnd},
    {"vld", Function::Vld},
    {"var", Function::Var},
};

// The earlier editions know neither fac, hex nor vld; the first one has no var either.
constexpr FunctionWord kEarlyFunctions[] = {
    {"log", Function::Log},
    {"sqr", Function::Sqr},
    {"sin", Function::Sin},
    {"cos", Function::Cos},
    {"tan", Function::Tan},
    {"atn", Function::Atn},
    {"int", Function::Int},
    {"cnt", Function::Cnt},
    {"abs", Function::Abs},
    {"sgn", Function::Sgn},
    {"fix", Function::Fix},
    {"frc", Function::Frc},
    {"rnd", Function::Rnd},
    {"var", Function::Var},
};

// The full edition's rules. Its operand characters admit the hexadecimal prefix "&" with the
// digits A to F, the suffixes "!" and "%" and the pi letter. Its delimiters include "=", "<" and
// ">", so a comparison counts as a neighbour of an arithmetic operand.
constexpr Rules kFull = {
    .functions = kFullFunctions,
    .operandChars = "%!&ABCDEFabcdef-0123456789.P",
    .delimiterChars = "()^*/+-=<>",
    .emptyTermGivesVersion = true,
    .hasVariables = true,
    .relationalInPreparation = true,
    .percentAsDivision = false,
    .balanceParentheses = true,
    .dropPlusAfterParenthesis = true,
    .removeDoubleMinus = true,
    .operandValues = true,
    .blockedLevelEndsRound = false,
    .negativeBaseRule = true,
    .rewriteParenthesisAsNumber = true,
    .powerBehindParenthesis = true,
    .frcFloor = false,
    .varLenient = false,
    .shortVariableCount = false,
    .relational = RelationalKind::Coded,
};

// 3.01 and 2.01: one engine; only their texts differ.
constexpr Rules kEarly = {
    .functions = kEarlyFunctions,
    .operandChars = "-0123456789.EP",
    .delimiterChars = "()^*/+-",
    .emptyTermGivesVersion = true,
    .hasVariables = true,
    .relationalInPreparation = false,
    .percentAsDivision = true,
    .balanceParentheses = false,
    .dropPlusAfterParenthesis = false,
    .removeDoubleMinus = false,
    .operandValues = false,
    .blockedLevelEndsRound = true,
    .negativeBaseRule = false,
    .rewriteParenthesisAsNumber = false,
    .powerBehindParenthesis = false,
    .frcFloor = true,
    .varLenient = true,
    .shortVariableCount = true,
    .relational = RelationalKind::Ordered,
};

// The first edition takes the early rules with the last function word cut off, and that word is
// var, so var must stay the last entry of kEarlyFunctions. It also has no variables and no
// relational pass, and an empty term gives empty text instead of the version.
constexpr Rules k101 = [] {
    Rules rules = kEarly;
    rules.functions =
        std::span<const FunctionWord>(kEarlyFunctions).first(std::size(kEarlyFunctions) - 1);
    rules.emptyTermGivesVersion = false;
    rules.hasVariables = false;
    rules.relational = RelationalKind::None;
    return rules;
}();

// Maps every code point through `map` and every ASCII character through `ascii`, which may take
// more than one character; bytes that are no UTF-8 stay as they are.
template <typename Ascii, typename Map>
std::string MapLetters(std::string_view text, Ascii ascii, Map map) {
    std::string result;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t index = 0;
    while (index < length) {
        // An ASCII byte goes to the callback, which appends its own output and returns the index
        // of the next unread byte; this lets PreparedLetterCase swallow the "+" behind an exponent
        // letter.
        if (bytes[index] < 0x80) {
            index = ascii(result, text, index);
            continue;
        }
        const std::int32_t start = index;
        UChar32 point = 0;
        // U8_NEXT moves index past the whole sequence and yields a negative code point for an
        // ill-formed one, whose bytes are then copied unchanged.
        U8_NEXT(bytes, index, length, point);
        std::string_view original =
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(index - start));
        if (point < 0) {
            result += original;
            continue;
        }
        std::uint8_t buffer[U8_MAX_LENGTH];
        std::int32_t written = 0;
        UBool failed = false;
        // When the mapped code point cannot be encoded, failed is set and the original bytes are
        // kept instead.
        U8_APPEND(buffer, written, U8_MAX_LENGTH, map(point), failed);
        if (failed)
            result += original;
        else
            result.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
    }
    return result;
}

}  // namespace

// The edition is recognised by its address, so only the engine's own four objects are known; a
// copy of one of them reaches the abort. 3.01 and 2.01 share one set of rules.
const Rules& RulesOf(const Edition& edition) {
    if (&edition == &FullEdition()) return kFull;
    if (&edition == &Edition301() || &edition == &Edition201()) return kEarly;
    if (&edition == &Edition101()) return k101;
    std::abort();  // an edition the reference does not know
}

std::string_view VersionText(const Edition& edition) {
    return edition.versionText;
}

// The trimmed term is upper-cased and compared with each console key in table order, so a key
// matches in either letter case and the first equal key answers. With answerVersionOnly, any
// matching key answers with the version text. No match gives nothing, and the caller then
// evaluates the term.
std::optional<std::string> ConsoleAnswer(std::string_view trimmed, bool answerVersionOnly,
                                         bool basicOnly, std::int32_t variableCount,
                                         const Edition& edition) {
    using detail::Answer;
    constexpr std::string_view kDisabled = "This feature is disabled";
    const std::string key = UpperCase(trimmed);
    for (const detail::ConsoleRow& row : edition.console) {
        if (row.key != key) continue;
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
            // Example: with a variable count of 3 the professional list ends in " var()"; with 0
            // it does not.
            return std::string(edition.professionalList) + (variableCount != 0 ? " var()" : "");
        case Answer::Commands:
            return basicOnly ? "Please choose: basic advanced"
                             : "Please choose: basic advanced professional";
        case Answer::ProfessionalOnly: return std::string(basicOnly ? kDisabled : row.text);
        case Answer::VariablesOnly:
            // These rows need both the full feature set and a nonzero variable count; a negative
            // count counts as nonzero here.
            return std::string(basicOnly || variableCount == 0 ? kDisabled : row.text);
        }
    }
    return std::nullopt;
}

// In the letter case after preparation, e and E become E and a directly following "+" is dropped.
// p, P and the control byte 0x02 become P, and 0x01 becomes E. Other ASCII capitals are lowered,
// and other code points go through u_tolower. Example: "Sin(2e+3)" becomes "sin(2E3)".
std::string PreparedLetterCase(std::string_view term) {
    return MapLetters(
        term,
        [](std::string& out, std::string_view text, std::int32_t index) {
            const char c = text[static_cast<std::size_t>(index++)];
            if (c == 'e' || c == 'E') {
                out += 'E';
                // Advancing index past the "+" is what drops it; a "+" anywhere else is copied.
                if (static_cast<std::size_t>(index) < text.size() &&
                    text[static_cast<std::size_t>(index)] == '+')
                    ++index;
            } else if (c == 'p' || c == 'P' || c == '\x02') {
                out += 'P';
            } else if (c == '\x01') {
                out += 'E';
            } else if (c >= 'A' && c <= 'Z') {
                out += static_cast<char>(c - 'A' + 'a');
            } else {
                out += c;
            }
            return index;
        },
        [](UChar32 point) { return u_tolower(point); });
}

// Upper case for console keys: a to z are shifted one byte at a time, and other code points go
// through u_toupper.
std::string UpperCase(std::string_view text) {
    return MapLetters(
        text,
        [](std::string& out, std::string_view input, std::int32_t index) {
            const char c = input[static_cast<std::size_t>(index)];
            out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            return index + 1;
        },
        [](UChar32 point) { return u_toupper(point); });
}

}  // namespace abacor::reference

// The four editions as the reference algorithm knows them, the console's tables and answers,
// and the letter case of preparation and of console keys.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdlib>

#include "abacor/common/identity.h"
#include "rules.h"

namespace abacor::reference {

namespace {

// Help texts that every edition shares.
constexpr std::string_view kHelpPlus = "Addition";
constexpr std::string_view kHelpMinus = "Substraction.";
constexpr std::string_view kHelpTimes = "Multiplication";
constexpr std::string_view kHelpDivide = "Division";
constexpr std::string_view kHelpRemainder = "Returns the remainder of an integer division";
constexpr std::string_view kHelpPower = "Exponentiation";
constexpr std::string_view kHelpPi = "pi (3.1415926536)";
constexpr std::string_view kHelpAbs = "Returns the absolute value";
constexpr std::string_view kHelpAtn = "Returns the arctangent of an angle given in radians";
constexpr std::string_view kHelpCos = "Returns the cosine of an angle given in radians";
constexpr std::string_view kHelpSin = "Returns the sine of an angle given in radians";
constexpr std::string_view kHelpTan = "Returns the tangent of an angle given in radians";
constexpr std::string_view kHelpLog = "Returns the natural logarithm";
constexpr std::string_view kHelpSqr = "Returns the square root";
constexpr std::string_view kHelpInt =
    "Returns the largest integer less than or equal to your numeric-expression";
constexpr std::string_view kHelpCnt = "Converts to an integer by rounding the fractional part";
constexpr std::string_view kHelpFix = "Returns the truncated integer part";
constexpr std::string_view kHelpFrc = "Returns the fractional part";
constexpr std::string_view kHelpRnd =
    "Returns a single-precision random number between 0 and your numeric-expression";
constexpr std::string_view kHelpSgn = "Indicates the sign of a numeric expression (-1,0,1)";
constexpr std::string_view kHelpRelational = "If true, result is 1, otherwise 0";
constexpr std::string_view kHelpAnd = "Returns 1 if both values are 1";
constexpr std::string_view kHelpOr = "Returns 1 if any value is 1";
constexpr std::string_view kHelpXor = "Returns 1 if ONE! value is 1";
constexpr std::string_view kHelpEqv = "Returns 1 if values are equivalent";
constexpr std::string_view kHelpNot = "NOT0 returns 1, NOT1 returns 0";

constexpr ConsoleRow kFullConsole[] = {
    {"BASIC", Answer::Fixed, "&0123456789abcdef-.,E!%   P   +-*/#^()"},
    {"ADVANCED", Answer::Fixed, "log sqr int cnt abs frc fac rnd sgn sin cos tan atn vld"},
    {"PROFESSIONAL", Answer::Professional},
    {"EXAMPLE", Answer::Fixed, "Just enter your term (e.g. 1+1+2*3/4)"},
    {"HELP EXAMPLE", Answer::Fixed, "Just enter your term (e.g. 1+1+2*3/4)"},
    {"HELP", Answer::HelpHint},
    {"?", Answer::HelpHint},
    {"/?", Answer::HelpHint},
    {"HELP &", Answer::Fixed, "hex values; must not use E..."},
    {"HELP P", Answer::Fixed, kHelpPi},
    {"HELP E", Answer::Fixed, "Exponent (*10^x); Not supported for hex values"},
    {"HELP +", Answer::Fixed, kHelpPlus},
    {"HELP -", Answer::Fixed, kHelpMinus},
    {"HELP *", Answer::Fixed, kHelpTimes},
    {"HELP /", Answer::Fixed, kHelpDivide},
    {"HELP #", Answer::Fixed, kHelpRemainder},
    {"HELP ^", Answer::Fixed, kHelpPower},
    {"HELP %", Answer::Fixed, "Indicates a percent value"},
    {"HELP ABS", Answer::Fixed, kHelpAbs},
    {"HELP ATN", Answer::Fixed, kHelpAtn},
    {"HELP COS", Answer::Fixed, kHelpCos},
    {"HELP !", Answer::Fixed, "Returns the faculty"},
    {"HELP FAC", Answer::Fixed, "Returns the faculty"},
    {"HELP SIN", Answer::Fixed, kHelpSin},
    {"HELP TAN", Answer::Fixed, kHelpTan},
    {"HELP LOG", Answer::Fixed, kHelpLog},
    {"HELP SQR", Answer::Fixed, kHelpSqr},
    {"HELP INT", Answer::Fixed, kHelpInt},
    {"HELP CNT", Answer::Fixed, kHelpCnt},
    {"HELP FIX", Answer::Fixed, kHelpFix},
    {"HELP FRC", Answer::Fixed, kHelpFrc},
    {"HELP RND", Answer::Fixed, kHelpRnd},
    {"HELP SGN", Answer::Fixed, kHelpSgn},
    {"COPYRIGHT", Answer::Copyright},
    {"EMAIL", Answer::Email},
    {"HOMEPAGE", Answer::Homepage},
    {"", Answer::Version},
    {"VERSION", Answer::Version},
    {"HELP >", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP >=", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =>", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <=", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =<", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <>", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP AND", Answer::ProfessionalOnly, kHelpAnd},
    {"HELP OR", Answer::ProfessionalOnly, kHelpOr},
    {"HELP XOR", Answer::ProfessionalOnly, kHelpXor},
    {"HELP EQV", Answer::ProfessionalOnly, kHelpEqv},
    {"HELP NOT", Answer::ProfessionalOnly, kHelpNot},
    {"HELP VAR", Answer::VariablesOnly, "Uses Variable according to result (0 if not set)"},
    {"HELP VLD",
     Answer::VariablesOnly,
     "Required expression to be true. If false, Abacor returns ()"},
};

constexpr std::string_view kExample301 =
    "Simply enter your term (e.g. 1+1+2*3/4) and you'll get your result.";
constexpr std::string_view kConsole301 =
    "Commands: help[...] commands copyright homepage email new version";

constexpr ConsoleRow kConsole301Rows[] = {
    {"COMMANDS", Answer::Commands},
    {"HELP COMMANDS", Answer::Commands},
    {"BASIC", Answer::Fixed, "0123456789-.,E   P   +-*/#^()"},
    {"HELP BASIC", Answer::Fixed, "Shows allowed characters and arithmetic operations"},
    {"ADVANCED", Answer::Fixed, "log sqr int cnt abs frc rnd sgn sin cos tan atn"},
    {"HELP ADVANCED", Answer::Fixed, "shows additional operations"},
    {"PROFESSIONAL", Answer::Professional},
    {"HELP PROFESSIONAL", Answer::ProfessionalOnly, "shows relational and logical operations"},
    {"HELP CONSOLE", Answer::Fixed, kConsole301},
    {"HELP EXAMPLE", Answer::Fixed, kExample301},
    {"HELP", Answer::HelpHint},
    {"?", Answer::HelpHint},
    {"/?", Answer::HelpHint},
    {"HELP P", Answer::Fixed, kHelpPi},
    {"HELP +", Answer::Fixed, kHelpPlus},
    {"HELP -", Answer::Fixed, kHelpMinus},
    {"HELP *", Answer::Fixed, kHelpTimes},
    {"HELP /", Answer::Fixed, kHelpDivide},
    {"HELP #", Answer::Fixed, kHelpRemainder},
    {"HELP ^", Answer::Fixed, kHelpPower},
    {"HELP ABS", Answer::Fixed, kHelpAbs},
    {"HELP ATN", Answer::Fixed, kHelpAtn},
    {"HELP COS", Answer::Fixed, kHelpCos},
    {"HELP SIN", Answer::Fixed, kHelpSin},
    {"HELP TAN", Answer::Fixed, kHelpTan},
    {"HELP LOG", Answer::Fixed, kHelpLog},
    {"HELP SQR", Answer::Fixed, kHelpSqr},
    {"HELP INT", Answer::Fixed, kHelpInt},
    {"HELP CNT", Answer::Fixed, kHelpCnt},
    {"HELP FIX", Answer::Fixed, kHelpFix},
    {"HELP FRC", Answer::Fixed, kHelpFrc},
    {"HELP RND", Answer::Fixed, kHelpRnd},
    {"HELP SGN", Answer::Fixed, kHelpSgn},
    {"COPYRIGHT", Answer::Copyright},
    {"EMAIL", Answer::Email},
    {"HOMEPAGE", Answer::Homepage},
    {"NEW", Answer::Fixed, "< <= = => > => <> <= = | and or xor eqv not"},
    {"VERSION", Answer::Version},
    {"HELP >", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP >=", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =>", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <=", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =<", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <>", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP AND", Answer::ProfessionalOnly, kHelpAnd},
    {"HELP OR", Answer::ProfessionalOnly, kHelpOr},
    {"HELP XOR", Answer::ProfessionalOnly, kHelpXor},
    {"HELP EQV", Answer::ProfessionalOnly, kHelpEqv},
    {"HELP NOT", Answer::ProfessionalOnly, kHelpNot},
    {"HELP |", Answer::ProfessionalOnly, "Not equal operation. If true, result is 1, otherwise 0"},
    {"HELP VAR", Answer::VariablesOnly, "Uses Variable according to result"},
};

constexpr ConsoleRow kConsole101Rows[] = {
    {"COMMANDS",
     Answer::Fixed,
     "0123456789-.,E   p   +-*/#^()   log sqr int cnt abs frc rnd sgn sin cos tan atn"},
    {"HELP CONSOLE", Answer::Fixed, kConsole301},
    {"HELP EXAMPLE", Answer::Fixed, kExample301},
    {"HELP", Answer::HelpHint},
    {"?", Answer::HelpHint},
    {"/?", Answer::HelpHint},
    {"HELP +", Answer::Fixed, kHelpPlus},
    {"HELP -", Answer::Fixed, kHelpMinus},
    {"HELP *", Answer::Fixed, kHelpTimes},
    {"HELP /", Answer::Fixed, kHelpDivide},
    {"HELP #", Answer::Fixed, kHelpRemainder},
    {"HELP ^", Answer::Fixed, kHelpPower},
    {"HELP ABS", Answer::Fixed, kHelpAbs},
    {"HELP ATN", Answer::Fixed, kHelpAtn},
    {"HELP COS", Answer::Fixed, kHelpCos},
    {"HELP SIN", Answer::Fixed, kHelpSin},
    {"HELP TAN", Answer::Fixed, kHelpTan},
    {"HELP LOG", Answer::Fixed, kHelpLog},
    {"HELP SQR", Answer::Fixed, kHelpSqr},
    {"HELP INT", Answer::Fixed, kHelpInt},
    {"HELP CNT", Answer::Fixed, kHelpCnt},
    {"HELP FIX", Answer::Fixed, kHelpFix},
    {"HELP FRC", Answer::Fixed, kHelpFrc},
    {"HELP RND", Answer::Fixed, kHelpRnd},
    {"HELP SGN", Answer::Fixed, kHelpSgn},
    {"COPYRIGHT", Answer::Copyright},
    {"EMAIL", Answer::Email},
    {"HOMEPAGE", Answer::Homepage},
    {"NEW",
     Answer::Fixed,
     "Optimations/speedups,   rnd/frc/fix(...), p (represents pi),   cur(...) removed"},
    {"VERSION", Answer::Version},
};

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

constexpr Rules kFull = {
    .versionText = "Abacor 4 [beta 02]",
    .copyright = "(C) 1998-2005 Abacor authors",
    .professionalList = "< <= = => > <> and or xor eqv not",
    .helpHint = "Type \"example\"or\"help [<expression>] \"",
    .console = kFullConsole,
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

constexpr Rules Early(std::string_view version, std::string_view copyright) {
    return {
        .versionText = version,
        .copyright = copyright,
        .professionalList = "< <= = => > <> | and or xor eqv not",
        .helpHint = "Type \"help [<expression>/example/console] \" to get specific help",
        .console = kConsole301Rows,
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
}

constexpr Rules k301 = Early("Abacor 3.01.04", "(C) 1998-2003 Abacor authors");
constexpr Rules k201 = Early("Abacor 2.01.04", "(C) 1998-2002 Abacor authors");

constexpr Rules k101 = [] {
    Rules rules = Early("Abacor 1.01.01", "(C) 1998 Abacor authors");
    rules.console = kConsole101Rows;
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
        if (bytes[index] < 0x80) {
            index = ascii(result, text, index);
            continue;
        }
        const std::int32_t start = index;
        UChar32 point = 0;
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
        U8_APPEND(buffer, written, U8_MAX_LENGTH, map(point), failed);
        if (failed)
            result += original;
        else
            result.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(written));
    }
    return result;
}

}  // namespace

const Rules& RulesOf(const Edition& edition) {
    if (&edition == &FullEdition()) return kFull;
    if (&edition == &Edition301()) return k301;
    if (&edition == &Edition201()) return k201;
    if (&edition == &Edition101()) return k101;
    std::abort();  // an edition the reference does not know
}

std::optional<std::string> ConsoleAnswer(std::string_view trimmed, bool answerVersionOnly,
                                         bool basicOnly, std::int32_t variableCount,
                                         const Rules& rules) {
    constexpr std::string_view kDisabled = "This feature is disabled";
    const std::string key = UpperCase(trimmed);
    for (const ConsoleRow& row : rules.console) {
        if (row.key != key) continue;
        if (answerVersionOnly) return std::string(rules.versionText);
        switch (row.answer) {
        case Answer::Fixed: return std::string(row.text);
        case Answer::HelpHint: return std::string(rules.helpHint);
        case Answer::Version: return std::string(rules.versionText);
        case Answer::Copyright: return std::string(rules.copyright);
        case Answer::Email: return std::string(kEmail);
        case Answer::Homepage: return std::string(kHomepage);
        case Answer::Professional:
            if (basicOnly) return std::string(kDisabled);
            return std::string(rules.professionalList) + (variableCount != 0 ? " var()" : "");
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

std::string PreparedLetterCase(std::string_view term) {
    return MapLetters(
        term,
        [](std::string& out, std::string_view text, std::int32_t index) {
            const char c = text[static_cast<std::size_t>(index++)];
            if (c == 'e' || c == 'E') {
                out += 'E';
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

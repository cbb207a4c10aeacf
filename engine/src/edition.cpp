#include "edition.h"

#include <array>

#include "abacor/common/identity.h"

namespace abacor {

namespace {

using detail::Answer;
using detail::ConsoleRow;
using detail::Function;
using detail::FunctionWord;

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

constexpr FunctionWord kFunctions301[] = {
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

constexpr std::span<const FunctionWord> kFunctions101(kFunctions301, std::size(kFunctions301) - 1);

constexpr std::string_view kFullOperands = "%!&ABCDEFabcdef-0123456789.P";
constexpr std::string_view kEarlyOperands = "-0123456789.EP";

void UseConsole(Edition& edition, std::span<const detail::ConsoleRow> console) {
    edition.console = console;
    edition.consoleKeyLengths = 0;
    for (const detail::ConsoleRow& row : console)
        if (row.key.size() < 64) edition.consoleKeyLengths |= std::uint64_t{1} << row.key.size();
}

Edition MakeFull() {
    Edition edition;
    edition.name = "full";
    edition.versionText = "Abacor 4 [beta 02]";
    edition.copyright = "(C) 1998-2005 Abacor authors";
    edition.email = kEmail;
    edition.homepage = kHomepage;
    edition.professionalList = "< <= = => > <> and or xor eqv not";
    edition.helpHint = "Type \"example\"or\"help [<expression>] \"";
    UseConsole(edition, kFullConsole);
    edition.functions = kFullFunctions;
    edition.operandChars = detail::CharSet(kFullOperands);
    edition.delimiterChars = detail::CharSet("()^*/+-=<>");
    return edition;
}

Edition MakeEarly(std::string_view name, std::string_view version, std::string_view copyright) {
    Edition edition;
    edition.name = name;
    edition.versionText = version;
    edition.copyright = copyright;
    edition.email = kEmail;
    edition.homepage = kHomepage;
    edition.professionalList = "< <= = => > <> | and or xor eqv not";
    edition.helpHint = "Type \"help [<expression>/example/console] \" to get specific help";
    UseConsole(edition, kConsole301Rows);
    edition.functions = kFunctions301;
    edition.operandChars = detail::CharSet(kEarlyOperands);
    edition.delimiterChars = detail::CharSet("()^*/+-");
    edition.relationalInPreparation = false;
    edition.percentAsDivision = true;
    edition.balanceParentheses = false;
    edition.dropPlusAfterParenthesis = false;
    edition.removeDoubleMinus = false;
    edition.operandValues = false;
    edition.blockedLevelEndsRound = true;
    edition.negativeBaseRule = false;
    edition.rewriteParenthesisAsNumber = false;
    edition.powerBehindParenthesis = false;
    edition.frcFloor = true;
    edition.varLenient = true;
    edition.shortVariableCount = true;
    edition.relational = detail::RelationalKind::Ordered;
    return edition;
}

Edition Make101() {
    Edition edition = MakeEarly("1.01", "Abacor 1.01.01", "(C) 1998 Abacor authors");
    UseConsole(edition, kConsole101Rows);
    edition.functions = kFunctions101;
    edition.emptyTermGivesVersion = false;
    edition.hasVariables = false;
    edition.relational = detail::RelationalKind::None;
    return edition;
}

}  // namespace

const Edition& FullEdition() {
    static const Edition edition = MakeFull();
    return edition;
}

const Edition& Edition301() {
    static const Edition edition =
        MakeEarly("3.01", "Abacor 3.01.04", "(C) 1998-2003 Abacor authors");
    return edition;
}

const Edition& Edition201() {
    static const Edition edition =
        MakeEarly("2.01", "Abacor 2.01.04", "(C) 1998-2002 Abacor authors");
    return edition;
}

const Edition& Edition101() {
    static const Edition edition = Make101();
    return edition;
}

const Edition* EditionByName(std::string_view name) {
    for (const Edition* edition : {&FullEdition(), &Edition301(), &Edition201(), &Edition101()})
        if (edition->name == name) return edition;
    return nullptr;
}

}  // namespace abacor

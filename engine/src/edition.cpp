/*
 * Describes each engine release as an Edition value: console tables of key-to-answer rows,
 * function word lists, operand and delimiter character sets, and behaviour switches. The console
 * tables are joined at compile time from shared pieces, and a static_assert checks that no console
 * repeats a key. MakeFull, MakeEarly and Make101 fill in the fields, and Completed then derives
 * consoleKeyLengths and tokenRounds from the finished fields. Each accessor builds its edition
 * once, as a function-local static, and hands out a reference that lasts for the rest of the
 * program; EditionByName picks one of the four by name.
 */
#include "edition.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "abacor/common/identity.h"

namespace abacor {

namespace {

using detail::Answer;
using detail::ConsoleRow;
using detail::Function;
using detail::FunctionWord;

// The console tables, each row in one place: the rows that several editions answer alike are
// tables of their own, and an edition's console joins them with its own rows. No key is in an
// edition's console twice (checked below), so the order of the rows decides nothing.

// Every edition.
constexpr ConsoleRow kHintRows[] = {
    {"HELP", Answer::HelpHint},
    {"?", Answer::HelpHint},
    {"/?", Answer::HelpHint},
};

// These answers read the calling edition's own texts when asked, so one table serves every
// console.
constexpr ConsoleRow kAboutRows[] = {
    {"COPYRIGHT", Answer::Copyright},
    {"EMAIL", Answer::Email},
    {"HOMEPAGE", Answer::Homepage},
    {"VERSION", Answer::Version},
};

constexpr ConsoleRow kOperatorHelp[] = {
    {"HELP +", Answer::Fixed, "Addition"},
    {"HELP -", Answer::Fixed, "Substraction."},
    {"HELP *", Answer::Fixed, "Multiplication"},
    {"HELP /", Answer::Fixed, "Division"},
    {"HELP #", Answer::Fixed, "Returns the remainder of an integer division"},
    {"HELP ^", Answer::Fixed, "Exponentiation"},
};

// All three consoles join this table, 1.01's included, so a row added here reaches every edition.
constexpr ConsoleRow kFunctionHelp[] = {
    {"HELP ABS", Answer::Fixed, "Returns the absolute value"},
    {"HELP ATN", Answer::Fixed, "Returns the arctangent of an angle given in radians"},
    {"HELP COS", Answer::Fixed, "Returns the cosine of an angle given in radians"},
    {"HELP SIN", Answer::Fixed, "Returns the sine of an angle given in radians"},
    {"HELP TAN", Answer::Fixed, "Returns the tangent of an angle given in radians"},
    {"HELP LOG", Answer::Fixed, "Returns the natural logarithm"},
    {"HELP SQR", Answer::Fixed, "Returns the square root"},
    {"HELP INT",
     Answer::Fixed,
     "Returns the largest integer less than or equal to your numeric-expression"},
    {"HELP CNT", Answer::Fixed, "Converts to an integer by rounding the fractional part"},
    {"HELP FIX", Answer::Fixed, "Returns the truncated integer part"},
    {"HELP FRC", Answer::Fixed, "Returns the fractional part"},
    {"HELP RND",
     Answer::Fixed,
     "Returns a single-precision random number between 0 and your numeric-expression"},
    {"HELP SGN", Answer::Fixed, "Indicates the sign of a numeric expression (-1,0,1)"},
};

// The full edition and 3.01/2.01, which know pi as "P" and have the professional level.
constexpr ConsoleRow kPiHelp[] = {
    {"HELP P", Answer::Fixed, "pi (3.1415926536)"},
};

// One shared text for the eight relational rows below.
constexpr std::string_view kHelpRelational = "If true, result is 1, otherwise 0";

// Joined by the full and 3.01/2.01 consoles only; 1.01's console has no relational help.
constexpr ConsoleRow kProfessionalHelp[] = {
    {"HELP >", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP >=", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =>", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <=", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =<", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP =", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP <>", Answer::ProfessionalOnly, kHelpRelational},
    {"HELP AND", Answer::ProfessionalOnly, "Returns 1 if both values are 1"},
    {"HELP OR", Answer::ProfessionalOnly, "Returns 1 if any value is 1"},
    {"HELP XOR", Answer::ProfessionalOnly, "Returns 1 if ONE! value is 1"},
    {"HELP EQV", Answer::ProfessionalOnly, "Returns 1 if values are equivalent"},
    {"HELP NOT", Answer::ProfessionalOnly, "NOT0 returns 1, NOT1 returns 0"},
};

// 3.01/2.01 and 1.01.
constexpr ConsoleRow kEarlyGuideRows[] = {
    {"HELP CONSOLE",
     Answer::Fixed,
     "Commands: help[...] commands copyright homepage email new version"},
    {"HELP EXAMPLE",
     Answer::Fixed,
     "Simply enter your term (e.g. 1+1+2*3/4) and you'll get your result."},
};

// Each edition's own rows.
constexpr ConsoleRow kFullRows[] = {
    {"", Answer::Version},
    {"BASIC", Answer::Fixed, "&0123456789abcdef-.,E!%   P   +-*/#^()"},
    {"ADVANCED", Answer::Fixed, "log sqr int cnt abs frc fac rnd sgn sin cos tan atn vld"},
    {"PROFESSIONAL", Answer::Professional},
    {"EXAMPLE", Answer::Fixed, "Just enter your term (e.g. 1+1+2*3/4)"},
    {"HELP EXAMPLE", Answer::Fixed, "Just enter your term (e.g. 1+1+2*3/4)"},
    {"HELP &", Answer::Fixed, "hex values; must not use E..."},
    {"HELP E", Answer::Fixed, "Exponent (*10^x); Not supported for hex values"},
    {"HELP %", Answer::Fixed, "Indicates a percent value"},
    {"HELP !", Answer::Fixed, "Returns the faculty"},
    {"HELP FAC", Answer::Fixed, "Returns the faculty"},
    {"HELP VAR", Answer::VariablesOnly, "Uses Variable according to result (0 if not set)"},
    {"HELP VLD",
     Answer::VariablesOnly,
     "Required expression to be true. If false, Abacor returns ()"},
};

// 3.01 and 2.01 both use these rows, since MakeEarly gives both editions k301Console.
constexpr ConsoleRow k301Rows[] = {
    {"COMMANDS", Answer::Commands},
    {"HELP COMMANDS", Answer::Commands},
    {"BASIC", Answer::Fixed, "0123456789-.,E   P   +-*/#^()"},
    {"HELP BASIC", Answer::Fixed, "Shows allowed characters and arithmetic operations"},
    {"ADVANCED", Answer::Fixed, "log sqr int cnt abs frc rnd sgn sin cos tan atn"},
    {"HELP ADVANCED", Answer::Fixed, "shows additional operations"},
    {"PROFESSIONAL", Answer::Professional},
    {"HELP PROFESSIONAL", Answer::ProfessionalOnly, "shows relational and logical operations"},
    {"NEW", Answer::Fixed, "< <= = => > => <> <= = | and or xor eqv not"},
    {"HELP |", Answer::ProfessionalOnly, "Not equal operation. If true, result is 1, otherwise 0"},
    {"HELP VAR", Answer::VariablesOnly, "Uses Variable according to result"},
};

// Here "COMMANDS" answers with fixed text, while 3.01's row answers with the Commands level
// overview.
constexpr ConsoleRow k101Rows[] = {
    {"COMMANDS",
     Answer::Fixed,
     "0123456789-.,E   p   +-*/#^()   log sqr int cnt abs frc rnd sgn sin cos tan atn"},
    {"NEW",
     Answer::Fixed,
     "Optimations/speedups,   rnd/frc/fix(...), p (represents pi),   cur(...) removed"},
};

// The rows of the tables one after another.
template <std::size_t... kSizes>
constexpr std::array<ConsoleRow, (kSizes + ...)> Joined(const ConsoleRow (&... tables)[kSizes]) {
    // The array's size is the exact sum of the tables' sizes, so the copies below overwrite every
    // value-initialised slot.
    std::array<ConsoleRow, (kSizes + ...)> rows{};
    // Each std::copy returns the end of what it wrote, and the next table starts there. The comma
    // fold runs left to right, so Joined(a[2], b[3]) gives a0 a1 b0 b1 b2.
    auto at = rows.begin();
    ((at = std::copy(std::begin(tables), std::end(tables), at)), ...);
    return rows;
}

// Compares each pair of rows once, n*(n-1)/2 tests (1378 for a 53-row console). The empty key
// counts as a key like any other.
template <std::size_t kSize>
constexpr bool KeysDiffer(const std::array<ConsoleRow, kSize>& rows) {
    for (std::size_t row = 0; row < kSize; ++row)
        for (std::size_t other = row + 1; other < kSize; ++other)
            if (rows[row].key == rows[other].key) return false;
    return true;
}

// 13+3+4+6+13+1+13 = 53 rows. kEarlyGuideRows is left out because kFullRows has its own "HELP
// EXAMPLE", and joining both would fail the static_assert.
constexpr auto kFullConsole = Joined(kFullRows, kHintRows, kAboutRows, kOperatorHelp, kFunctionHelp,
                                     kPiHelp, kProfessionalHelp);
// 11+3+4+6+13+1+13+2 = 53 rows.
constexpr auto k301Console = Joined(k301Rows, kHintRows, kAboutRows, kOperatorHelp, kFunctionHelp,
                                    kPiHelp, kProfessionalHelp, kEarlyGuideRows);
// 2+3+4+6+13+2 = 30 rows, with no pi help and no professional help.
constexpr auto k101Console =
    Joined(k101Rows, kHintRows, kAboutRows, kOperatorHelp, kFunctionHelp, kEarlyGuideRows);
// A repeated key stops the build, so a new row whose key is already in another joined table must
// replace that row instead of adding to it.
static_assert(KeysDiffer(kFullConsole) && KeysDiffer(k301Console) && KeysDiffer(k101Console));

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

// Lacks the full list's fac, hex and vld.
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

// A view of the first thirteen words of kFunctions301, which leaves out its last word, "var".
// Reordering kFunctions301 would change which word 1.01 lacks.
constexpr std::span<const FunctionWord> kFunctions101(kFunctions301, std::size(kFunctions301) - 1);

// Beyond the early set, this adds "%", "!", "&" and the hex letters, and it omits "E".
constexpr std::string_view kFullOperands = "%!&ABCDEFabcdef-0123456789.P";
constexpr std::string_view kEarlyOperands = "-0123456789.EP";

// Whether the token rounds (ReduceAsTokens) may take on a term of the edition. The list of tokens
// does what the rounds over the text do only where an edition works these five things as the
// full edition does: two minus signs cancel ("--" removed), an operand is read the full
// edition's way (its value, the letter test), a level goes on past a power or quotient it must
// leave, a group of one number becomes that number ("(2.50)" is 2.5) and a group takes the "^"
// behind it. The earlier editions work every one of them the other way, and their terms are all
// left to the rounds over the text.
constexpr bool TokenRoundsApply(const Edition& edition) {
    // MakeEarly sets all five of these switches the other way, so among the four editions only the
    // full one gets tokenRounds.
    return edition.removeDoubleMinus && edition.operandValues && !edition.blockedLevelEndsRound &&
           edition.rewriteParenthesisAsNumber && edition.powerBehindParenthesis;
}

// A bit for each byte length below 64 of the console's keys.
std::uint64_t KeyLengths(std::span<const ConsoleRow> console) {
    // Keys of 64 bytes or more set no bit, because a shift by 64 would be undefined. For keys "?",
    // "/?" and "HELP", bits 1, 2 and 4 are set, giving 22; the full console's empty key sets bit
    // 0.
    std::uint64_t lengths = 0;
    for (const ConsoleRow& row : console)
        if (row.key.size() < 64) lengths |= std::uint64_t{1} << row.key.size();
    return lengths;
}

// The edition with the fields that follow from its others.
Edition Completed(Edition edition) {
    // This must run after the console is final; Make101 replaces the console after MakeEarly, so
    // Completed wraps Make101's result rather than running inside MakeEarly.
    edition.consoleKeyLengths = KeyLengths(edition.console);
    edition.tokenRounds = TokenRoundsApply(edition);
    return edition;
}

// Every switch keeps its default from edition.h, which is the full release's behaviour.
Edition MakeFull() {
    Edition edition;
    edition.name = "full";
    edition.versionText = "Abacor 4 [beta 02]";
    edition.copyright = "(C) 1998-2005 Abacor authors";
    edition.email = kEmail;
    edition.homepage = kHomepage;
    edition.professionalList = "< <= = => > <> and or xor eqv not";
    edition.helpHint = "Type \"example\"or\"help [<expression>] \"";
    edition.console = kFullConsole;
    edition.functions = kFullFunctions;
    edition.operandChars = detail::CharSet(kFullOperands);
    // Unlike the early editions' set, this includes "=", "<" and ">".
    edition.delimiterChars = detail::CharSet("()^*/+-=<>");
    return edition;
}

// 3.01 and 2.01 differ only in the three texts passed in here.
Edition MakeEarly(std::string_view name, std::string_view version, std::string_view copyright) {
    Edition edition;
    edition.name = name;
    edition.versionText = version;
    edition.copyright = copyright;
    edition.email = kEmail;
    edition.homepage = kHomepage;
    edition.professionalList = "< <= = => > <> | and or xor eqv not";
    edition.helpHint = "Type \"help [<expression>/example/console] \" to get specific help";
    edition.console = k301Console;
    edition.functions = kFunctions301;
    edition.operandChars = detail::CharSet(kEarlyOperands);
    edition.delimiterChars = detail::CharSet("()^*/+-");
    // Every switch from here down moves away from its edition.h default. The five that
    // TokenRoundsApply reads are among them, so these editions' terms go to the rounds over the
    // text.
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

// Starts from the 3.01/2.01 edition and changes only what 1.01 does differently.
Edition Make101() {
    Edition edition = MakeEarly("1.01", "Abacor 1.01.01", "(C) 1998 Abacor authors");
    edition.console = k101Console;
    edition.functions = kFunctions101;
    edition.emptyTermGivesVersion = false;
    // With this off, EvaluateInto empties the variable table and sets the count to 0, whatever the
    // caller passes.
    edition.hasVariables = false;
    edition.relational = detail::RelationalKind::None;
    return edition;
}

}  // namespace

const Edition& FullEdition() {
    // The static is initialised once, on first call and thread-safely, so Completed runs once per
    // edition.
    static const Edition edition = Completed(MakeFull());
    return edition;
}

const Edition& Edition301() {
    static const Edition edition =
        Completed(MakeEarly("3.01", "Abacor 3.01.04", "(C) 1998-2003 Abacor authors"));
    return edition;
}

const Edition& Edition201() {
    static const Edition edition =
        Completed(MakeEarly("2.01", "Abacor 2.01.04", "(C) 1998-2002 Abacor authors"));
    return edition;
}

const Edition& Edition101() {
    static const Edition edition = Completed(Make101());
    return edition;
}

const Edition* EditionByName(std::string_view name) {
    // The initializer list calls all four accessors before the loop starts, so the first lookup
    // builds every edition. The names differ, so order does not decide a match, and an unknown
    // name gives nullptr.
    for (const Edition* edition : {&FullEdition(), &Edition301(), &Edition201(), &Edition101()})
        if (edition->name == name) return edition;
    return nullptr;
}

}  // namespace abacor

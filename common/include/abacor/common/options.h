#pragma once
// The command lines of the two command-line programs, read from one table of options: the same
// table gives the option part of the usage text. Long options are written "--name", a valued one
// as "--name VALUE" or "--name=VALUE"; a table entry may also have a one-letter form "-x" (a
// flag). "--" makes every later word an operand, and "-" alone is always one.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace abacor {

struct OptionSpec {
    // `valueName` empty: a flag.
    constexpr OptionSpec(std::string_view optionName, std::string_view valueName,
                         std::string_view helpText)
        : name(optionName), value(valueName), help(helpText) {}

    // The same option with a one-letter form, as "-h" for "--help".
    constexpr OptionSpec Letter(char optionLetter) const {
        OptionSpec option = *this;
        option.letter = optionLetter;
        return option;
    }
    // The same valued option, to be given any number of times.
    constexpr OptionSpec Repeatable() const {
        OptionSpec option = *this;
        option.repeatable = true;
        return option;
    }
    // The same valued option, its usage error calling a missing value `what`.
    constexpr OptionSpec Missing(std::string_view what) const {
        OptionSpec option = *this;
        option.missing = what;
        return option;
    }

    std::string_view name;   // without its "--"
    std::string_view value;  // the value's name in the usage text; empty for a flag
    // The usage text's words for the option; each "\n" starts a further line.
    std::string_view help;
    char letter = 0;  // the "-x" form, 0 for none
    // A valued option given more than once gives each value; any other may be given once.
    bool repeatable = false;
    // What the usage error calls a missing value; "a value" when empty.
    std::string_view missing;
};

// A command line the table cannot read: an unknown option, a value missing or given to a flag,
// a single-valued option given twice. The text says which, without the program's name.
struct OptionsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a word that begins with a single "-" (not "-" alone, not "--") is read.
enum class DashWords {
    Options,   // as an option: an unknown one is an error
    Operands,  // as an operand, unless the table has it as a letter ("-2^2" is a term)
};

// What a command line holds: the options in the order given, with their values, and the other
// words, the operands, in order.
struct CommandLine {
    struct Given {
        const OptionSpec* option = nullptr;
        std::string value;  // empty for a flag
    };
    std::vector<Given> options;
    std::vector<std::string> operands;

    bool Has(std::string_view name) const;
    // The value of a single-valued option; nothing when it was not given.
    std::optional<std::string> Value(std::string_view name) const;
    // The values of a repeatable option, in the order given.
    std::vector<std::string> Values(std::string_view name) const;
};

// Reads `words` (the arguments after the program's name) by the table. Throws OptionsError.
CommandLine ReadCommandLine(std::span<const OptionSpec> table,
                            std::span<const std::string_view> words, DashWords dashWords);

// The usage text's lines for the table, one option a line or more: two blanks, the option with
// its value's name (and its letter), and its help at a column shared by all. `endOfOptions`, when
// not empty, adds a line for "--".
std::string OptionsHelp(std::span<const OptionSpec> table, std::string_view endOfOptions = {});

}  // namespace abacor

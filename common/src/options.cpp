/*
 * Reads a program's arguments against a table of OptionSpec entries and writes that table's usage
 * lines. ReadCommandLine walks the words once, sorting each into an operand or an option: long
 * names are matched by Find, letters by FindLetter. A valued option takes its value from "=" or
 * the next word, and Has on the partly built CommandLine catches a second use of a single-valued
 * option. Has, Value and Values then scan the options in the order given, and OptionsHelp lays out
 * the same table's text.
 */
#include "abacor/common/options.h"

#include <algorithm>

namespace abacor {

namespace {

const OptionSpec* Find(std::span<const OptionSpec> table, std::string_view name) {
    // The first entry with that exact name wins; names are compared case for case.
    const auto found = std::ranges::find(table, name, &OptionSpec::name);
    return found == table.end() ? nullptr : &*found;
}

const OptionSpec* FindLetter(std::span<const OptionSpec> table, char letter) {
    const auto found = std::ranges::find(table, letter, &OptionSpec::letter);
    return found == table.end() ? nullptr : &*found;
}

std::string Long(const OptionSpec& option) {
    return "--" + std::string(option.name);
}

// The option as the usage text writes it: "--entry NAME", "--help, -h".
std::string Written(const OptionSpec& option) {
    std::string written = Long(option);
    if (!option.value.empty()) written.append(" ").append(option.value);
    // append returns the string, so the letter is pushed right after ", -", giving "--help, -h".
    if (option.letter != 0) written.append(", -").push_back(option.letter);
    return written;
}

}  // namespace

bool CommandLine::Has(std::string_view name) const {
    return std::ranges::any_of(options,
                               [&](const Given& given) { return given.option->name == name; });
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
    // Returns the first match; ReadCommandLine refuses a second use of a non-repeatable valued
    // option, so for those there is only one.
    for (const Given& given : options)
        if (given.option->name == name) return given.value;
    return std::nullopt;
}

std::vector<std::string> CommandLine::Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const Given& given : options)
        if (given.option->name == name) values.push_back(given.value);
    return values;
}

CommandLine ReadCommandLine(std::span<const OptionSpec> table,
                            std::span<const std::string_view> words, DashWords dashWords) {
    CommandLine line;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // After "--", and for "-" alone or any word without a leading dash, the word is an
        // operand.
        if (optionsEnd || word == "-" || !word.starts_with('-')) {
            line.operands.emplace_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnd = true;
            continue;
        }
        const OptionSpec* option = nullptr;
        std::optional<std::string_view> attached;
        if (word.starts_with("--")) {
            const std::size_t equals = word.find('=');
            // For "--entry=main", equals is 7, so the name is "entry" and the attached value
            // "main". Without "=", equals is npos and the name runs to the word's end.
            const std::string_view name = word.substr(2, equals - std::min(equals, std::size_t{2}));
            if (equals != std::string_view::npos) attached = word.substr(equals + 1);
            option = Find(table, name);
            if (option == nullptr)
                throw OptionsError("unknown option '--" + std::string(name) + "'");
        } else {
            // Only two-byte words can be letters, so "-hx" or "-2^2" never match and, under
            // Operands, stay operands.
            if (word.size() == 2) option = FindLetter(table, word[1]);
            if (option == nullptr) {
                if (dashWords == DashWords::Operands) {
                    line.operands.emplace_back(word);
                    continue;
                }
                throw OptionsError("unknown option '" + std::string(word) + "'");
            }
        }

        std::string value;
        if (option->value.empty()) {
            if (attached) throw OptionsError(Long(*option) + " takes no value");
        } else {
            // Flags skip this check, so a flag given twice is kept twice.
            if (!option->repeatable && line.Has(option->name))
                throw OptionsError(Long(*option) + " can be given only once");
            if (attached) {
                value = *attached;
            } else if (i + 1 < words.size()) {
                // The next word is taken as the value as it stands, even if it starts with "-".
                value = words[++i];
            } else {
                throw OptionsError(
                    Long(*option) + " needs " +
                    std::string(option->missing.empty() ? "a value" : option->missing));
            }
        }
        line.options.push_back({option, std::move(value)});
    }
    return line;
}

std::string OptionsHelp(std::span<const OptionSpec> table, std::string_view endOfOptions) {
    // At least 2 leaves room for the "--" row's own name.
    std::size_t width = endOfOptions.empty() ? 0 : 2;
    for (const OptionSpec& option : table) width = std::max(width, Written(option).size());
    width += 2;
    std::string help;
    const auto row = [&](std::string_view left, std::string_view words) {
        std::string start = "  " + std::string(left);
        // Runs at least once, since start is not empty, so an option with empty help still gets
        // its line. Each "\n" in the help gives a further line, blank up to the shared column.
        while (!words.empty() || !start.empty()) {
            const std::size_t lineEnd = words.find('\n');
            // Never truncates: width is the longest written option plus 2, so the help starts at
            // least two blanks after it.
            start.resize(2 + width, ' ');
            help += start;
            help.append(words.substr(0, lineEnd)).push_back('\n');
            start.clear();
            words =
                lineEnd == std::string_view::npos ? std::string_view() : words.substr(lineEnd + 1);
        }
    };
    for (const OptionSpec& option : table) row(Written(option), option.help);
    if (!endOfOptions.empty()) row("--", endOfOptions);
    return help;
}

}  // namespace abacor

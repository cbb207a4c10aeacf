#pragma once
// How the tools' tests hold a usage text against its manual page: the options the text lists, and
// whether the page names each of them.

#include <string>
#include <vector>

// The options a usage text lists: the first word of each line that begins with two blanks and
// "--", without a value's name or a trailing comma.
inline std::vector<std::string> ListedOptions(const std::string& usage) {
    std::vector<std::string> options;
    std::size_t at = 0;
    while ((at = usage.find("\n  --", at)) != std::string::npos) {
        at += 3;
        const std::size_t end = usage.find_first_of(" ,=\n", at);
        options.push_back(usage.substr(at, end - at));
    }
    return options;
}

// Whether the manual page describes the option: it names it the way roff writes "--name".
inline bool ManualNames(const std::string& manual, const std::string& option) {
    std::string written;
    for (const char c : option) written += c == '-' ? std::string("\\-") : std::string(1, c);
    return manual.find(".B " + written) != std::string::npos ||
           manual.find(".BI " + written) != std::string::npos ||
           manual.find(".BR " + written) != std::string::npos;
}

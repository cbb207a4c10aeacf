#include "abacor/script/project_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "abacor/common/text.h"
#include "abacor/script/script_text.h"

namespace abacor {

namespace {

// Compares a trimmed line with an upper-case header without building the upper-case line.
bool IsHeader(std::string_view line, std::string_view header) {
    const std::string_view trimmed = TrimBlanks(line);
    return std::ranges::equal(trimmed, header, [](char c, char h) { return AsciiUpper(c) == h; });
}

bool HyphensOnly(std::string_view text) {
    return !text.empty() && text.find_first_not_of('-') == std::string_view::npos;
}

}  // namespace

std::string SeparatorText() {
    return std::string(kSeparatorLength, '-');
}

std::string ApplicationFilePath(std::string_view programFolder, std::string_view programName,
                                std::string_view extension) {
    std::string path(programFolder);
    if (!path.ends_with('/')) path += '/';
    const std::string suffix =
        HasAsciiLower(programName) ? AsciiLower(extension) : AsciiUpper(extension);
    const std::size_t lastDot = programName.rfind('.');
    if (lastDot == std::string_view::npos) {
        path.append(programName);
        path += '.';
    } else {
        path.append(programName.substr(0, lastDot + 1));
    }
    return path + suffix;
}

std::string FileReadProblem(const std::string& fileName) {
    // Opening is not enough: a folder opens, and only reading it tells.
    const int file = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return std::generic_category().message(errno);
    char byte = 0;
    const bool read = ::read(file, &byte, 1) >= 0;
    const int error = errno;
    ::close(file);
    return read ? std::string() : std::generic_category().message(error);
}

std::optional<LineReader> FindSection(const std::string& fileName, std::string_view sectionName) {
    LineReader reader{std::filesystem::path(fileName)};
    if (!reader.IsOpen()) return std::nullopt;
    const std::string header = "[" + AsciiUpper(TrimBlanks(sectionName)) + "]";
    std::string line;
    while (reader.ReadLine(line))
        if (IsHeader(line, header)) return reader;
    return std::nullopt;
}

std::vector<ProjectEntry> ReadProjectList(const std::string& projectFilePath) {
    std::vector<ProjectEntry> entries;
    std::optional<LineReader> reader = FindSection(projectFilePath, "Projects");
    if (!reader) return entries;

    std::string line;
    while (entries.size() < kMaxProjectEntries && reader->ReadLine(line)) {
        if (TrimBlanks(line).starts_with('[')) break;
        // The split position is taken from the whole line, comment included, so an "=" inside
        // the comment moves it behind the text that remains and the section comes out empty.
        // "=", "/*" and "[" are ASCII, so byte positions never split a multi-byte character.
        const std::size_t lastEquals = line.rfind('=');
        const std::size_t split = lastEquals == std::string::npos ? line.size() : lastEquals;
        const std::string_view remainder = DropComment(line);
        const std::string_view trimmed = TrimBlanks(remainder);
        if (trimmed.empty()) continue;
        if (HyphensOnly(trimmed)) {
            entries.push_back({SeparatorText(), {}});
            continue;
        }
        ProjectEntry entry;
        entry.caption = remainder.substr(0, std::min(split, remainder.size()));
        if (split + 1 < remainder.size()) entry.section = remainder.substr(split + 1);
        entries.push_back(std::move(entry));
    }
    if (!entries.empty()) entries.push_back({SeparatorText(), {}});
    return entries;
}

}  // namespace abacor

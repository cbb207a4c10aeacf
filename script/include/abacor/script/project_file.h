#pragma once
// The project file beside the program: where it is, how a section is found and how the
// "Projects" section becomes the script entries of the mode list. The file is only ever read.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/script/line_reader.h"

namespace abacor {

// Caption of a separator entry in the mode list.
inline constexpr std::size_t kSeparatorLength = 201;
// Entries read from the "Projects" section at most; the closing separator comes on top.
inline constexpr std::size_t kMaxProjectEntries = 32765;

// A run of kSeparatorLength hyphens.
std::string SeparatorText();

// The file `programName` + "." + `extension` in `programFolder`. A folder that already ends in
// "/" (the root folder) gets no second one. A name without lower-case letters gets the extension
// in upper case, any other name in lower case. A name with a dot has the text after its last dot
// replaced by the extension, so "my.calc" gives "my.abk".
std::string ApplicationFilePath(std::string_view programFolder, std::string_view programName,
                                std::string_view extension);

// Why the file cannot be read, in the system's words ("No such file or directory", "Is a
// directory"), or "" when it can be.
std::string FileReadProblem(const std::string& fileName);

// Opens `fileName` and reads up to the header of the section `sectionName`: the first line that,
// trimmed and upper-cased, reads "[" + upper-case(trim(sectionName)) + "]". Blanks inside the
// brackets are part of the name. Returns the reader positioned on the line after the header,
// or nothing when the section is missing or the file cannot be read; the file is closed as soon
// as the reader is gone.
std::optional<LineReader> FindSection(const std::string& fileName, std::string_view sectionName);

// One script entry of the mode list: its caption and the section holding its script. An empty
// section, or "-", makes an entry that does nothing when chosen.
struct ProjectEntry {
    std::string caption;
    std::string section;

    friend bool operator==(const ProjectEntry&, const ProjectEntry&) = default;
};

// The entries of the "Projects" section, in file order, followed by one closing separator when
// there is at least one entry; empty when the file or the section is missing.
//
// Each line is split at its last "=", searched before the comment is dropped: the caption is
// the text before it (blanks kept), the section the text after it, both cut at the comment. A
// line without "=", or whose last "=" stands in the comment, is all caption. A line of hyphens
// only is a separator with an empty section. Blank and comment-only lines add nothing; a line
// whose trimmed text begins with "[" ends the list.
std::vector<ProjectEntry> ReadProjectList(const std::string& projectFilePath);

}  // namespace abacor

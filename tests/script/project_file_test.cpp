/*
 * Tests the project file helpers against small files written into a temporary folder.
 * ApplicationFilePath builds the path of a file beside the program. FindSection opens a file and,
 * on a matching bracketed header, yields a reader placed on the line after it. ReadProjectList
 * turns the [Projects] section into caption and section pairs, closed by a separator entry. The
 * last test counts this process's open descriptors to show that both reading functions close their
 * file before they return.
 */
#include "abacor/script/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "abacor/common/text.h"
#include "abacor/script/script_text.h"
#include "temp_folder.h"

namespace abacor {

// Readable failure messages: caption and section between quotes, so blanks show.
void PrintTo(const ProjectEntry& entry, std::ostream* out) {
    *out << '"' << entry.caption << "\" = \"" << entry.section << '"';
}

namespace {

// The extension's letter case follows the name's: a name with no lower-case letter, such as "CALC"
// or "123", gets ".ABK", and any other gets ".abk", whatever case was passed. The extension
// replaces only what follows the name's last dot, so "a.b.c" gives "a.b.abk" and "calc." gives
// "calc.abk". Folder and name are joined by exactly one "/".
TEST(ApplicationFilePathTest, BuildsTheFileNameBesideTheProgram) {
    struct Case {
        const char* folder;
        const char* name;
        const char* extension;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"/opt/x", "abacor3", "abk", "/opt/x/abacor3.abk"},
        {"/opt/x", "CALC", "abk", "/opt/x/CALC.ABK"},  // no lower-case letter: upper case
        {"/opt/x", "Calc", "abk", "/opt/x/Calc.abk"},
        {"/opt/x", "calc", "ABK", "/opt/x/calc.abk"},
        {"/opt/x", "123", "abk", "/opt/x/123.ABK"},  // no letters at all counts as upper case
        {"/", "calc", "abk", "/calc.abk"},           // the root folder ends in "/" already
        {"/opt/x/", "calc", "abk", "/opt/x/calc.abk"},
        {"/opt/x", "my.calc", "abk", "/opt/x/my.abk"},  // the text after the last dot is replaced
        {"/opt/x", "MY.CALC", "abk", "/opt/x/MY.ABK"},
        {"/opt/x", "a.b.c", "abk", "/opt/x/a.b.abk"},
        {"/opt/x", "calc.", "abk", "/opt/x/calc.abk"},
        {"/opt/my.d", "calc", "abk", "/opt/my.d/calc.abk"},  // dots in the folder do not count
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ApplicationFilePath(c.folder, c.name, c.extension), c.expected)
            << c.folder << " " << c.name;
}

// Each line tests one header rule: the first line only looks like an entry, the lower-case header
// has blanks around it, "[ Spaced ]" has them inside, "[Tabbed]" starts with a tab, [Projects]
// comes twice, and "[Last]" ends the text with no line end.
constexpr char kSections[] =
    "Projects=before any header\r\n"
    "[First]\r\n"
    "first body\r\n"
    "  [projects]   \r\n"
    "projects body\r\n"
    "[Zähler]\r\n"
    "counter body\r\n"
    "[ Spaced ]\r\n"
    "spaced body\r\n"
    "\t[Tabbed]\r\n"
    "[Projects]\r\n"
    "second projects body\r\n"
    "[Last]";

// Only the first matching header counts, so "Projects" lands on "projects body" and the later
// [Projects] is never reached. A header on the last line is still found, and its reader then gives
// an empty line.
TEST(FindSectionTest, FindsTheFirstMatchingHeaderAndReadsOnAfterIt) {
    struct Case {
        const char* section;
        const char* nextLine;  // nullptr: the section is not found
    };
    constexpr Case kCases[] = {
        {"Projects", "projects body"},  // header case and blanks around it do not matter
        {"PROJECTS", "projects body"},
        {"  projects  ", "projects body"},
        {"First", "first body"},
        {"Zähler", "counter body"},  // non-ASCII letters are compared as written
        {"zähler", "counter body"},  // ... and only the ASCII ones ignore case
        {"Spaced", nullptr},         // blanks inside the brackets are part of the name ...
        {" Spaced ", nullptr},       // ... and a searched name is trimmed, so it is never found
        {"Tabbed", nullptr},         // only blanks are trimmed
        {"Last", ""},                // last line of the file: found, nothing follows
        {"Missing", nullptr},
        {"", nullptr},
    };
    TempFolder folder;
    const std::string file = folder.Write("sections.abk", kSections);
    for (const auto& c : kCases) {
        auto reader = FindSection(file, c.section);
        // ASSERT stops the case here, so a reader that should exist is never used while missing.
        ASSERT_EQ(reader.has_value(), c.nextLine != nullptr) << c.section;
        // Cases that should find nothing end here, so a null nextLine is never turned into a
        // std::string.
        if (!reader) continue;
        std::string line;
        reader->ReadLine(line);
        EXPECT_EQ(line, c.nextLine) << c.section;
    }
}

TEST(FindSectionTest, MissingFileOrFolderFindsNothing) {
    TempFolder folder;
    EXPECT_FALSE(FindSection(folder.PathOf("missing.abk"), "Projects"));
    EXPECT_FALSE(FindSection(folder.PathOf(""), "Projects"));  // the folder itself
}

// Every separator line of the list comes back as this text with an empty section, and one more
// closes any non-empty list.
const std::string kSeparator(201, '-');

struct ListCase {
    const char* name;
    std::string file;
    std::vector<ProjectEntry> entries;  // without the closing separator
};

TEST(ReadProjectListTest, AppliesTheLineRules) {
    const ListCase kCases[] = {
        {"caption and section",
         "[Projects]\r\nCircle area=CIRCLES\r\n",
         {{"Circle area", "CIRCLES"}}},
        {"blanks kept on both sides",
         "[Projects]\r\nPlot = PLOTSECTION\r\n",
         {{"Plot ", " PLOTSECTION"}}},
        {"last equals sign splits", "[Projects]\r\nA=B=C\r\n", {{"A=B", "C"}}},
        {"equals sign in the comment", "[Projects]\r\nName=Sec /* a=b */\r\n", {{"Name=Sec ", ""}}},
        {"comment cut from the section",
         "[Projects]\r\nCircle area=CIRCLES   /* first\r\n",
         {{"Circle area", "CIRCLES   "}}},
        {"no equals sign", "[Projects]\r\n  Just a caption\r\n", {{"  Just a caption", ""}}},
        {"empty parts",
         "[Projects]\r\n=SEC\r\nName=\r\nDash=-\r\n",
         {{"", "SEC"}, {"Name", ""}, {"Dash", "-"}}},
        {"separators",
         "[Projects]\r\n----\r\n-\r\n  --- /* comment\r\n",
         {{kSeparator, ""}, {kSeparator, ""}, {kSeparator, ""}}},
        {"hyphens with more are no separator",
         "[Projects]\r\n--=X\r\n- -\r\n",
         {{"--", "X"}, {"- -", ""}}},
        {"blank and comment-only lines add nothing",
         "[Projects]\r\n\r\n   \r\n/* only a comment\r\n   /* indented = comment\r\nA=B\r\n",
         {{"A", "B"}}},
        {"a header ends the list",
         "[Projects]\r\nA=B\r\n[Other]\r\nC=D\r\n[Projects]\r\nE=F\r\n",
         {{"A", "B"}}},
        {"an indented bracket ends the list", "[Projects]\r\nA=B\r\n   [\r\nC=D\r\n", {{"A", "B"}}},
        {"a bracket in a comment does not",
         "[Projects]\r\nA=B\r\n/* [x]\r\nC=D\r\n",
         {{"A", "B"}, {"C", "D"}}},
        {"lines before the header are not read",
         "A=B\r\n[Other]\r\nC=D\r\n  [projects]  \r\nE=F",
         {{"E", "F"}}},
        {"lf line ends", "[Projects]\nA=B\nPlot = P\n", {{"A", "B"}, {"Plot ", " P"}}},
        {"windows-1252 file", "[Projects]\r\nM\xE4rz=M\xC4RZ\r\n", {{"März", "MÄRZ"}}},
        {"utf-8 file", "[Projects]\r\nGröße=Ü\r\n", {{"Größe", "Ü"}}},
        {"no entries, no separator", "[Projects]\r\n/* nothing yet\r\n", {}},
        {"no projects section", "[Other]\r\nA=B\r\n", {}},
        {"blanks inside the brackets", "[ Projects ]\r\nA=B\r\n", {}},
        {"empty file", "", {}},
    };
    for (const auto& c : kCases) {
        TempFolder folder;
        std::vector<ProjectEntry> expected = c.entries;
        // The closing separator is expected only after entries: an empty result has none.
        if (!expected.empty()) expected.push_back({kSeparator, ""});
        EXPECT_EQ(ReadProjectList(folder.Write("abacor3.abk", c.file)), expected) << c.name;
    }
}

TEST(ReadProjectListTest, MissingFileGivesNoEntries) {
    TempFolder folder;
    EXPECT_TRUE(ReadProjectList(folder.PathOf("abacor3.abk")).empty());
}

// Comment and blank lines do not use up the limit. With a limit of N, entries P0 to P(N-1) are
// kept, the five after them are dropped, and the separator makes N + 1 elements.
TEST(ReadProjectListTest, StopsAtTheEntryLimit) {
    TempFolder folder;
    std::string file = "[Projects]\r\n/* comment lines do not count\r\n\r\n";
    for (std::size_t i = 0; i < kMaxProjectEntries + 5; ++i)
        file += "P" + std::to_string(i) + "=S" + std::to_string(i) + "\r\n";
    const auto entries = ReadProjectList(folder.Write("big.abk", file));
    ASSERT_EQ(entries.size(), kMaxProjectEntries + 1);
    const std::string last = std::to_string(kMaxProjectEntries - 1);
    EXPECT_EQ(entries[kMaxProjectEntries - 1], (ProjectEntry{"P" + last, "S" + last}));
    EXPECT_EQ(entries.back(), (ProjectEntry{kSeparator, ""}));
}

// Counts the entries of /proc/self/fd, one per descriptor open in this process. The iterator holds
// one descriptor of its own while it runs, but it does so in every call, so two counts compare
// fairly.
std::size_t OpenFileCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// The file holds one entry, so the list is that entry plus the separator: 2. Each reader returned
// by FindSection is a temporary that is gone by the end of its statement, so any file it opened
// must be closed before the second count.
TEST(ReadProjectListTest, LeavesNoFileOpen) {
    if (!std::filesystem::exists("/proc/self/fd")) GTEST_SKIP() << "no /proc/self/fd here";
    TempFolder folder;
    const std::string file = folder.Write("abacor3.abk", "[Projects]\r\nA=B\r\n[B]\r\nSET x\r\n");
    const std::size_t before = OpenFileCount();
    EXPECT_EQ(ReadProjectList(file).size(), 2u);
    EXPECT_FALSE(FindSection(file, "Missing"));
    EXPECT_TRUE(FindSection(file, "B"));
    EXPECT_EQ(OpenFileCount(), before);
}

}  // namespace
}  // namespace abacor

/*
 * Tests for LineReader, which reads a file line by line, decodes each line as UTF-8 or as
 * Windows-1252, and keeps a count of the lines it has read. A line ends at CRLF or at a lone LF,
 * and a byte-order mark at the start of the file is dropped. FindSection opens a file and leaves
 * the reader on a section's header line, so the next ReadLine returns that section's first body
 * line. A file that does not open makes the reader report no lines at all.
 */
#include "abacor/script/line_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "abacor/script/project_file.h"
#include "temp_folder.h"

namespace abacor {
namespace {

// Calls ReadLine until it returns false and collects each decoded line in file order, so a case
// can compare a whole file at once.
std::vector<std::string> ReadAll(const std::string& fileName) {
    LineReader reader(fileName);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line)) lines.push_back(line);
    return lines;
}

// One table row: a label printed on failure, the raw bytes written to the file, and the decoded
// lines expected back.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(LineReaderTest, SplitsAtLineEndsAndDecodesEachLine) {
    const Case kCases[] = {
        {"crlf", "a\r\nb\r\n", {"a", "b"}},
        {"lf", "a\nb\n", {"a", "b"}},
        {"mixed line ends", "a\r\nb\nc", {"a", "b", "c"}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"empty lines", "\r\n\n \r\n", {"", "", " "}},
        {"empty file", "", {}},
        {"lone cr stays in the line", "a\rb\r\n", {"a\rb"}},
        {"only the cr before lf goes", "a\r\r\n", {"a\r"}},
        {"cr at the very end stays", "a\r", {"a\r"}},
        {"utf-8 kept", "Größe=€\r\n", {"Größe=€"}},
        {"windows-1252 byte", "M\xE4rz\r\n", {"März"}},
        {"windows-1252 specials", "\x80\x84\x96\x9F\xFF", {"€„–Ÿÿ"}},
        {"undefined windows-1252 bytes",
         "\x81\x8D\x8F\x90\x9D",
         {"\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}},
        // One bad byte makes the whole line Windows-1252, valid pairs included.
        {"mixed encodings in a line", "\xC3\xA4\xE4", {"Ã¤ä"}},
        {"each line decoded on its own", "\xC3\xA4\n\xE4\n", {"ä", "ä"}},
        {"overlong form", "\xC0\xAF", {"À¯"}},
        {"surrogate", "\xED\xA0\x80", {"í\u00A0€"}},
        {"truncated sequence", "\xE2\x82", {"â‚"}},
        {"byte-order mark dropped", "\xEF\xBB\xBF[Projects]\r\nx", {"[Projects]", "x"}},
        {"byte-order mark only at the start", "a\n\uFEFFb", {"a", "\uFEFFb"}},
    };
    // Each case writes into a fresh temporary folder, so a file left by one case never shows up in
    // the next.
    for (const auto& c : kCases) {
        TempFolder folder;
        EXPECT_EQ(ReadAll(folder.Write("lines.txt", c.bytes)), c.lines) << c.name;
    }
}

TEST(LineReaderTest, ReadsLongLinesWhole) {
    TempFolder folder;
    // At 300000 bytes, a line must still come back in one piece, both with and without a line end
    // after it.
    const std::string longLine(300000, 'x');
    EXPECT_EQ(ReadAll(folder.Write("long.txt", longLine + "\r\n" + longLine)),
              (std::vector<std::string>{longLine, longLine}));
}

TEST(LineReaderTest, CountsTheLinesItRead) {
    TempFolder folder;
    // Blank lines count, a lone CR is no line end, and the end of the file adds no line.
    LineReader reader(folder.Write("lines.txt",
                                   "\xEF\xBB\xBF"
                                   "a\r\n\r\nb\rc\n\nd"));
    // The count starts at 0 and goes up by one with each successful read, so it names the line
    // just returned; the dropped byte-order mark makes no line of its own.
    EXPECT_EQ(reader.LineNumber(), 0);
    std::string line;
    std::vector<std::pair<std::string, int>> read;
    while (reader.ReadLine(line)) read.emplace_back(line, reader.LineNumber());
    EXPECT_EQ(read,
              (std::vector<std::pair<std::string, int>>{
                  {"a", 1}, {"", 2}, {"b\rc", 3}, {"", 4}, {"d", 5}}));
    EXPECT_EQ(reader.LineNumber(), 5);  // a read past the end counts nothing
}

TEST(LineReaderTest, FindSectionStopsOnTheHeaderLine) {
    TempFolder folder;
    const std::string file =
        folder.Write("p.abk", "x\r\n[Projects]\r\nA=A\r\n\r\n  [a]  \r\nSET 1!=1\r\n[A]\r\n");
    // The first of two matching headers is the one found.
    for (const auto& [section, header] :
         std::vector<std::pair<std::string, int>>{{"Projects", 2}, {"A", 5}, {" a ", 5}}) {
        std::optional<LineReader> reader = FindSection(file, section);
        ASSERT_TRUE(reader) << section;
        EXPECT_EQ(reader->LineNumber(), header) << section;
        std::string line;
        ASSERT_TRUE(reader->ReadLine(line));
        EXPECT_EQ(reader->LineNumber(), header + 1) << section;
    }
}

TEST(LineReaderTest, MissingFileReadsNothing) {
    TempFolder folder;
    LineReader reader(folder.PathOf("missing.txt"));
    // The text set here shows that a failed read empties the output string and does not leave the
    // old text in it.
    std::string line = "left over";
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(line, "");
}

TEST(LineReaderTest, EncodingHelpers) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain ASCII"));
    EXPECT_TRUE(IsValidUtf8("\xF4\x8F\xBF\xBF"));   // U+10FFFF, the last code point
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80"));  // beyond U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xE0\x80\x80"));      // overlong
    EXPECT_FALSE(IsValidUtf8("\x80"));              // stray continuation byte
    // Each byte maps on its own: 0xA0 becomes a no-break space, 0xE9 becomes é and 0x99 becomes ™.
    EXPECT_EQ(Windows1252ToUtf8("a\xA0\xE9\x99"), "a\u00A0é™");
}

}  // namespace
}  // namespace abacor

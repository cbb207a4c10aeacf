// Project files nobody should write: each still loads and runs by the same rules, within limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abacor/script/line_reader.h"
#include "script_fakes.h"

namespace abacor::test {
namespace {

using Lines = std::vector<std::string>;
using HostileFileTest = ScriptTest;

// Every byte value from 255 down to 0 becomes text, with every third one ending a line, so the
// section holds many short lines of raw bytes and each line runs through the same load and run
// rules.
TEST_F(HostileFileTest, BinaryDataIsReadAsText) {
    std::string body;
    for (int byte = 255; byte >= 0; --byte) {
        // A line starting with "[" would end the section early; a newline byte is left out because
        // the loop adds its own line ends.
        if (byte == '\n' || byte == '[') continue;
        body += static_cast<char>(byte);
        body += byte % 3 == 0 ? "\n" : " ";
    }
    // The explicit length keeps the NUL bytes inside the string, where the literal alone would
    // stop at the first one.
    body += std::string("SET var(0)!=1\0+1\r\nDISPLAY ,var(0),\0,!$\r\n", 38);
    ASSERT_TRUE(Choose(body));
    // The input is not UTF-8, yet every stored line and every log text has to come out as valid
    // UTF-8.
    for (const std::string& line : session.Snapshot().lines) EXPECT_TRUE(IsValidUtf8(line));
    for (const LogEntry& entry : session.Log().Entries()) EXPECT_TRUE(IsValidUtf8(entry.text));
    // The byte lines are no commands, so together they add many errors.
    EXPECT_GT(session.Snapshot().errorCount, 50);
    ASSERT_FALSE(list.items.empty());
}

// Bytes that are not valid UTF-8 are converted as the eight-bit code page, while the second line,
// already valid UTF-8, is kept as written.
TEST_F(HostileFileTest, InvalidUtf8IsReadAsTheEightBitCodePage) {
    ASSERT_TRUE(
        Choose("DISPLAY ,,Gr\xF6\xDF"
               "e\r\nDISPLAY ,,\xE2\x82\xAC 5\r\n"));
    EXPECT_EQ(list.items, (Lines{"Gr\u00F6\u00DFe", "\u20AC 5"}));
}

// The item shows the label cut to a fixed width: "(" plus 15 letters plus ": " makes the 18
// characters checked.
TEST_F(HostileFileTest, AMegabyteLineIsOneLine) {
    const std::string label(1 << 20, 'x');
    ASSERT_TRUE(Choose("DISPLAY ,var(0)," + label + ",!$\r\nDISPLAY ,,end\r\n"));
    // The megabyte line does not swallow the next one, which still becomes its own item.
    ASSERT_EQ(list.items.size(), 2u);
    EXPECT_EQ(list.items[0].substr(0, 18), "(" + std::string(15, 'x') + ": ");
    EXPECT_EQ(list.items[1], "end");
}

// The wanted section is the last of 40,000, so the search has to read past all the others.
TEST_F(HostileFileTest, FindsTheLastOf40000Sections) {
    std::string text = "[Projects]\r\nLast=S39999\r\n";
    for (int i = 0; i < 40000; ++i)
        text += "[S" + std::to_string(i) + "]\r\nDISPLAY ,," + std::to_string(i) + "\r\n";
    const std::string file = folder.Write("many.abk", text);
    ASSERT_EQ(session.SwitchMode({ModeEntry::Type::Project, ModeKind::Script, "S39999"}, file, {}),
              ModeKind::Script);
    EXPECT_EQ(list.items, Lines{"39999"});
}

// The 1000 numberless separators each take the next line, so the counting runs far past the slots;
// the lines beyond them still get list items but no binding.
TEST_F(HostileFileTest, SeparatorsCountFarPastTheLastSlot) {
    std::string body;
    for (int i = 0; i < 1000; ++i) body += "DISPLAY ,-\r\n";
    body +=
        "DISPLAY ,var(0),Far,!$\r\nDISPLAY 1000,var(1),Named,!$\r\nDISPLAY 5,var(2),Five,!$\r\n";
    ASSERT_TRUE(Choose(body));
    // 1000 separators plus "Far" plus "Named"; "Five" reuses item 5 instead of adding one.
    ASSERT_EQ(list.items.size(), 1002u);
    EXPECT_EQ(list.items[1000], "Far");
    EXPECT_EQ(list.items[1001], "Named");
    for (int line = 0; line < kDisplaySlots; ++line)
        EXPECT_EQ(session.Snapshot().bindings[static_cast<std::size_t>(line)], line == 5 ? 2 : -1);
    EXPECT_EQ(LogOf(LogCategory::Errors),
              (Lines{"  Display: Maximum reached;",
                     "  Display: Invalid line (1000), using 1001 instead",
                     "  Display: Maximum reached;"}));
}

// As the calls show, x maps to 152 + 1.4x and y to 152 - 1.4y, so 0,0 becomes 152,152 and both
// 1E300 and -1E300 become 1.4e300.
TEST_F(HostileFileTest, HugeAndEndlessNumbersDrawNothingWrong) {
    ASSERT_TRUE(
        Choose("SET var(1E300)!=1\r\nDISPLAY 1E300,,a\r\nLINE 1E300,-1E300,0,0\r\n"
               "CIRCLE 0,0,1E308\r\n"));
    EXPECT_EQ(list.items, Lines{"a"});
    EXPECT_EQ(LogOf(LogCategory::Errors),
              (Lines{"  Set: Invalid index (1E300), not set",
                     "  Display: Invalid line (1E300), using 0 instead"}));
    // The canvas gets coordinates far outside it to clip; a radius that overflowed is the text
    // "Overflow", which has the value 0.
    EXPECT_EQ(canvas.calls,
              (std::vector<DrawCall>{{"line", {1.4e300, 1.4e300, 152, 152}, kPalette[0]},
                                     {"circle", {152, 152, 0}, kPalette[0]}}));
}

}  // namespace
}  // namespace abacor::test

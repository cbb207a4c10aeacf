// The example project file shipped beside the program: every entry runs, and only the entry that
// shows the log's categories reports errors, the ones it makes on purpose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abacor/script/project_file.h"
#include "script_fakes.h"

namespace abacor::test {
namespace {

using ExampleProjectTest = ScriptTest;

// Runs every project entry of the example file through the session. A failed switch stops at that
// entry; otherwise each run must fill the list and log exactly the errors expected of it.
TEST_F(ExampleProjectTest, EveryEntryRunsAndOnlyTheLogDemonstrationHasErrors) {
    const std::string file = ABACOR_EXAMPLE_PROJECT_FILE;
    const ModeList modes(ReadProjectList(file));
    int scripts = 0;
    // Only indices from the first project up to the info entry are visited, and entries of other
    // types in between are skipped.
    for (int index = ModeList::kFirstProjectIndex; index < modes.InfoIndex(); ++index) {
        const ModeEntry entry = modes.At(index);
        if (entry.type != ModeEntry::Type::Project) continue;
        SCOPED_TRACE(entry.section);
        ++scripts;
        const std::optional<ModeKind> kind = session.SwitchMode(entry, file, {});
        ASSERT_TRUE(kind);
        EXPECT_FALSE(list.items.empty());
        std::vector<std::string> errors = LogOf(LogCategory::Errors);
        // LOGDEMO makes its errors on purpose, and they must also open the debug box.
        if (entry.section == "LOGDEMO") {
            EXPECT_EQ(errors,
                      (std::vector<std::string>{"  Unknown command: Oops",
                                                "  Warning: Aliases should be at beginning",
                                                "  Display: Line (2) overwritten",
                                                "  Set: Invalid index (40000), not set"}));
            EXPECT_TRUE(session.DebugBoxVisible());
        } else {
            EXPECT_EQ(errors, std::vector<std::string>{});
        }
        // A drawing script draws, a form does not.
        EXPECT_EQ(*kind == ModeKind::GraphicScript, !canvas.calls.empty());
    }
    // Makes sure the loop really ran over the file's scripts instead of passing having checked
    // nothing.
    EXPECT_GE(scripts, 8);
}

// The palette script must use every palette colour at least once in a filled rectangle and every
// canvas call kind. It must also log the point, function and enhanced-ellipse entries.
TEST_F(ExampleProjectTest, ThePaletteDrawingUsesEveryDrawnCodeAndColour) {
    const std::string file = ABACOR_EXAMPLE_PROJECT_FILE;
    // The entry is named as a Script, yet the switch must report it as a GraphicScript.
    ASSERT_EQ(session.SwitchMode({ModeEntry::Type::Project, ModeKind::Script, "PALETTE"}, file, {}),
              ModeKind::GraphicScript);
    for (const Rgb& colour : kPalette)
        EXPECT_TRUE(std::ranges::any_of(canvas.calls, [&](const DrawCall& call) {
            return call.kind == "fillrect" && call.colour == colour;
        }));
    for (const char* kind : {"pset", "line", "rect", "fillrect", "circle", "ellipse"})
        EXPECT_TRUE(std::ranges::any_of(canvas.calls, [&](const DrawCall& call) {
            return call.kind == kind;
        })) << kind;
    const std::vector<std::string> drawn = LogOf(LogCategory::Display);
    for (const char* message : {"Drawing point", "Drawing function", "Drawing enh. ellipse"})
        EXPECT_TRUE(std::ranges::any_of(drawn, [&](const std::string& text) {
            return text.find(message) != std::string::npos;
        })) << message;
}

}  // namespace
}  // namespace abacor::test

#pragma once
// What frmMain shows in each kind of mode, one row a kind. ShowMode applies the row; adding or
// changing a mode means changing its row here (and, for a new kind, its meaning in the mode list).

#include <array>

#include "abacor/script/mode_list.h"
#include "abacor/widgets/frm_main_layout.h"
#include "abacor/widgets/twips.h"

namespace abacor {

// The window's width in a mode.
enum class ModeWidth {
    Narrow,
    Wide,
    // A form script is narrow, and wide while its log panel is shown beside the list.
    WideWhileLogShown,
};

struct ModeRow {
    ModeKind kind = ModeKind::SimpleCalculator;
    bool tall = true;  // small only where the list is hidden
    ModeWidth width = ModeWidth::Narrow;
    bool listShown = true;
    TwipRect listPlace;  // under the help lines, or in place of the input, result and help
    const char* listName = "";
    const char* listDescription = "";
    bool calculator = false;  // the input, result and help lines, live calculation and its keys
    bool graph = false;       // the zoom box and caption, the function list and the plot
    bool script = false;      // the status panel in place of the logo panel; the log may show
    bool canvas = false;      // the canvas, unless the log panel takes its place
};

inline constexpr const char* kLineCommands =
    "Enter edits the selected line, Delete clears it; the Menu key opens the commands";

inline constexpr std::array<ModeRow, 5> kModeRows = {{
    {.kind = ModeKind::SimpleCalculator,
     .tall = false,
     .width = ModeWidth::Narrow,
     .listShown = false,
     .listPlace = layout::kListFull,
     .listName = "Display lines",
     .listDescription = kLineCommands,
     .calculator = true},
    {.kind = ModeKind::AdvancedCalculator,
     .tall = true,
     .width = ModeWidth::Narrow,
     .listShown = true,
     .listPlace = layout::kListBelowInfo,
     .listName = "Saved values",
     .listDescription = "Enter edits the selected value; the Menu key opens its commands",
     .calculator = true},
    {.kind = ModeKind::GraphMode,
     .tall = true,
     .width = ModeWidth::Wide,
     .listShown = true,
     .listPlace = layout::kListFull,
     .listName = "Graph functions",
     .listDescription = kLineCommands,
     .graph = true,
     .canvas = true},
    {.kind = ModeKind::Script,
     .tall = true,
     .width = ModeWidth::WideWhileLogShown,
     .listShown = true,
     .listPlace = layout::kListFull,
     .listName = "Display lines",
     .listDescription = kLineCommands,
     .script = true},
    {.kind = ModeKind::GraphicScript,
     .tall = true,
     .width = ModeWidth::Wide,
     .listShown = true,
     .listPlace = layout::kListFull,
     .listName = "Display lines",
     .listDescription = kLineCommands,
     .script = true,
     .canvas = true},
}};

constexpr const ModeRow& RowOf(ModeKind kind) {
    return kModeRows[static_cast<std::size_t>(kind)];
}

// Each row sits at its kind's number.
static_assert([] {
    for (std::size_t index = 0; index < kModeRows.size(); ++index)
        if (static_cast<std::size_t>(kModeRows[index].kind) != index) return false;
    return true;
}());

}  // namespace abacor

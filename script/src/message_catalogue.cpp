#include "abacor/script/message_catalogue.h"

#include <algorithm>
#include <array>
#include <utility>

#include "abacor/common/identity.h"
#include "abacor/common/text.h"

namespace abacor {

namespace {

struct Message {
    int id;
    std::string_view text;
};

// Sorted by id for the binary search. Ids 103 to 109 are the credits of the Info page.
constexpr std::array kCatalogue = std::to_array<Message>({
    {100, "Abacor Graphical User Interface"},
    {101, "GUI Version $"},
    {102, "GUI Version $ [beta %]"},
    {103, "Copyright (C) 1998-2005 The Abacor authors"},
    {104, kHomepage},
    {105, kEmail},
    {106, "Special thanks to:"},
    {107, "The Abacor testers"},
    {108, "Everyone who reported a bug"},
    {109, "You, for using Abacor"},
    {110, "Simple calculator"},
    {111, "Advanced calculator"},
    {112, "Graph mode"},
    {113, "Info"},
    {120, "&Debug mode"},
    {121, "Script log"},
    {122, "&Generic"},
    {123, "&Alias/Set"},
    {124, "Displa&y"},
    {125, "&Errors"},
    {210, "Enter value"},
    {211, "Enter new value"},
    {212, "Enter function"},
    {213, "Enter new function"},
    {300, "Loading script \"$\""},
    {301, "Unknown command: $"},
    {302, "Script to long"},
    {303, "Warning: Aliases should be at beginning"},
    {304, "$ Aliases"},
    {305, "$ script lines"},
    {306, "Script uses graphics"},
    {307, "Script can be debugged"},
    {308, "Aliases: $"},
    {309, "Script loaded"},
    {320, "Executing script"},
    {321, "Resetting variables"},
    {326, "Internal error: $"},
    {327, "Script executed"},
    {328, "Script aborted"},
    {329, "$ Error(s)"},
    {330, "Displaying: $"},
    {331, "Displaying: $ (set)"},
    {332, "Displaying: $ (calculated)"},
    {335, "Display: Maximum reached;"},
    {336, "Display: Line ($) overwritten"},
    {337, "Display: Invalid line ($), using % instead"},
    {339, "Displaying: <seperator line>"},
    {340, "Set $1 to $2"},
    {341, "Set $1 to $2 (preValue: $3)"},
    {342, "Set $1 to $2 (nothing changed)"},
    {343, "<empty>"},
    {344, "Set: Invalid index ($), not set"},
    {350, "Unknown draw methode: $"},
    {400, "Drawing description: ($1, $2)   [color: $3]: $4"},
    {401, "Drawing information: ($1,$2)   [color: $3]: $4"},
    {410, "Drawing pixel ($1, $2)   [color: $3]"},
    {411, "Drawing point ($1, $2)   [color $3]"},
    {420, "Drawing line ($1, $2) - ($3, $4)   [color: $5]"},
    {421, "Drawing rectangle ($1, $2) - ($3, $4)   [color: $5]"},
    {422, "Drawing filled rectangle ($1, $2) - ($3, $4)   [color: $5]"},
    {430, "Drawing circle ($1, $2)   [radius: $3, color: $4]"},
    {439,
     "Drawing enh. ellipse ($1, $2)   [radius: $3, start: $4, end: $5, aspect: $6, color: $7]"},
    {490, "Drawing function ($1, $2) - ($3, $4)   [color: $5];   x=($6)-($7), f(x): $8"},
});

static_assert(std::ranges::is_sorted(kCatalogue, {}, &Message::id));

}  // namespace

std::string MessageText(int id) {
    const auto* found = std::ranges::lower_bound(kCatalogue, id, {}, &Message::id);
    if (found == kCatalogue.end() || found->id != id) return {};
    return std::string(found->text);
}

std::string FillMarker(std::string text, std::string_view marker, std::string_view value) {
    return ReplaceEachOnce(std::move(text), marker, value);
}

}  // namespace abacor

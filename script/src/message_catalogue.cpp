#include "abacor/script/message_catalogue.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "abacor/common/identity.h"
#include "abacor/common/text.h"

namespace abacor {

namespace {

struct Message {
    MessageId id;
    std::string_view text;
};

// In the order of kMessageIds, which is sorted by id, for the binary search.
constexpr std::array kCatalogue = std::to_array<Message>({
    {MessageId::WindowTitle, "Abacor Graphical User Interface"},
    {MessageId::GuiVersion, "GUI Version $"},
    {MessageId::GuiVersionBeta, "GUI Version $ [beta %]"},
    {MessageId::GuiCopyright, "Copyright (C) 1998-2005 The Abacor authors"},
    {MessageId::Homepage, kHomepage},
    {MessageId::Email, kEmail},
    {MessageId::Thanks, "Special thanks to:"},
    {MessageId::Credit1, "The Abacor testers"},
    {MessageId::Credit2, "Everyone who reported a bug"},
    {MessageId::Credit3, "You, for using Abacor"},
    {MessageId::SimpleCalculator, "Simple calculator"},
    {MessageId::AdvancedCalculator, "Advanced calculator"},
    {MessageId::GraphMode, "Graph mode"},
    {MessageId::Info, "Info"},
    {MessageId::DebugMode, "&Debug mode"},
    {MessageId::ScriptLog, "Script log"},
    {MessageId::LogGeneric, "&Generic"},
    {MessageId::LogAliasSet, "&Alias/Set"},
    {MessageId::LogDisplay, "Displa&y"},
    {MessageId::LogErrors, "&Errors"},
    {MessageId::EnterValueTitle, "Enter value"},
    {MessageId::EnterValuePrompt, "Enter new value"},
    {MessageId::EnterFunctionTitle, "Enter function"},
    {MessageId::EnterFunctionPrompt, "Enter new function"},
    {MessageId::LoadingScript, "Loading script \"$\""},
    {MessageId::UnknownCommand, "Unknown command: $"},
    {MessageId::ScriptTooLong, "Script to long"},
    {MessageId::AliasesNotAtBeginning, "Warning: Aliases should be at beginning"},
    {MessageId::AliasCount, "$ Aliases"},
    {MessageId::ScriptLineCount, "$ script lines"},
    {MessageId::ScriptUsesGraphics, "Script uses graphics"},
    {MessageId::ScriptCanBeDebugged, "Script can be debugged"},
    {MessageId::AliasList, "Aliases: $"},
    {MessageId::ScriptLoaded, "Script loaded"},
    {MessageId::ProjectFileUnreadable, "Project file cannot be read: $"},
    {MessageId::NoProjectsSection, "Project file has no [Projects] section"},
    {MessageId::EntryMissing, "Entry \"$\" is not in the project file"},
    {MessageId::SectionMissing, "Section [$] is missing from the project file"},
    {MessageId::ValueNotUsed, "Value for line $ not used: the line takes no value now"},
    {MessageId::ExecutingScript, "Executing script"},
    {MessageId::ResettingVariables, "Resetting variables"},
    {MessageId::InternalError, "Internal error: $"},
    {MessageId::ScriptExecuted, "Script executed"},
    {MessageId::ScriptAborted, "Script aborted"},
    {MessageId::ErrorCount, "$ Error(s)"},
    {MessageId::Displaying, "Displaying: $"},
    {MessageId::DisplayingSet, "Displaying: $ (set)"},
    {MessageId::DisplayingCalculated, "Displaying: $ (calculated)"},
    {MessageId::DisplayMaximumReached, "Display: Maximum reached;"},
    {MessageId::DisplayLineOverwritten, "Display: Line ($) overwritten"},
    {MessageId::DisplayInvalidLine, "Display: Invalid line ($), using % instead"},
    {MessageId::DisplayingSeparator, "Displaying: <seperator line>"},
    {MessageId::SetValue, "Set $1 to $2"},
    {MessageId::SetValueWithPrevious, "Set $1 to $2 (preValue: $3)"},
    {MessageId::SetValueUnchanged, "Set $1 to $2 (nothing changed)"},
    {MessageId::EmptyValue, "<empty>"},
    {MessageId::SetInvalidIndex, "Set: Invalid index ($), not set"},
    {MessageId::UnknownDrawMethod, "Unknown draw methode: $"},
    {MessageId::DrawDescription, "Drawing description: ($1, $2)   [color: $3]: $4"},
    {MessageId::DrawInformation, "Drawing information: ($1,$2)   [color: $3]: $4"},
    {MessageId::DrawPixel, "Drawing pixel ($1, $2)   [color: $3]"},
    {MessageId::DrawPoint, "Drawing point ($1, $2)   [color $3]"},
    {MessageId::DrawLine, "Drawing line ($1, $2) - ($3, $4)   [color: $5]"},
    {MessageId::DrawRectangle, "Drawing rectangle ($1, $2) - ($3, $4)   [color: $5]"},
    {MessageId::DrawFilledRectangle, "Drawing filled rectangle ($1, $2) - ($3, $4)   [color: $5]"},
    {MessageId::DrawCircle, "Drawing circle ($1, $2)   [radius: $3, color: $4]"},
    {MessageId::DrawEllipse,
     "Drawing enh. ellipse ($1, $2)   [radius: $3, start: $4, end: $5, aspect: $6, color: $7]"},
    {MessageId::DrawFunction,
     "Drawing function ($1, $2) - ($3, $4)   [color: $5];   x=($6)-($7), f(x): $8"},
});

// Every listed id has its text, in the same place, and each id is listed once, in increasing
// order.
static_assert(kCatalogue.size() == kMessageIds.size());
static_assert(std::ranges::equal(kCatalogue, kMessageIds, {}, &Message::id));
static_assert(std::ranges::adjacent_find(kMessageIds, std::ranges::greater_equal{}) ==
              kMessageIds.end());

}  // namespace

std::string MessageText(MessageId id) {
    const auto* found = std::ranges::lower_bound(kCatalogue, id, {}, &Message::id);
    if (found == kCatalogue.end() || found->id != id) return {};
    return std::string(found->text);
}

std::string FillMarker(std::string text, std::string_view marker, std::string_view value) {
    return ReplaceEachOnce(std::move(text), marker, value);
}

}  // namespace abacor

#include "abacor/script/message_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "abacor/common/identity.h"

namespace abacor {
namespace {

struct Row {
    MessageId id;
    int number;  // the entry's number in the catalogue
    const char* text;
};

// Every entry, letter for letter.
constexpr Row kExactRows[] = {
    {MessageId::WindowTitle, 100, "Abacor Graphical User Interface"},
    {MessageId::GuiVersion, 101, "GUI Version $"},
    {MessageId::GuiVersionBeta, 102, "GUI Version $ [beta %]"},
    {MessageId::GuiCopyright, 103, "Copyright (C) 1998-2005 The Abacor authors"},
    {MessageId::Homepage, 104, "https://abacor.example.org"},
    {MessageId::Email, 105, "abacor-team@example.org"},
    {MessageId::Thanks, 106, "Special thanks to:"},
    {MessageId::Credit1, 107, "The Abacor testers"},
    {MessageId::Credit2, 108, "Everyone who reported a bug"},
    {MessageId::Credit3, 109, "You, for using Abacor"},
    {MessageId::SimpleCalculator, 110, "Simple calculator"},
    {MessageId::AdvancedCalculator, 111, "Advanced calculator"},
    {MessageId::GraphMode, 112, "Graph mode"},
    {MessageId::Info, 113, "Info"},
    {MessageId::DebugMode, 120, "&Debug mode"},
    {MessageId::ScriptLog, 121, "Script log"},
    {MessageId::LogGeneric, 122, "&Generic"},
    {MessageId::LogAliasSet, 123, "&Alias/Set"},
    {MessageId::LogDisplay, 124, "Displa&y"},
    {MessageId::LogErrors, 125, "&Errors"},
    {MessageId::EnterValueTitle, 210, "Enter value"},
    {MessageId::EnterValuePrompt, 211, "Enter new value"},
    {MessageId::EnterFunctionTitle, 212, "Enter function"},
    {MessageId::EnterFunctionPrompt, 213, "Enter new function"},
    {MessageId::LoadingScript, 300, "Loading script \"$\""},
    {MessageId::UnknownCommand, 301, "Unknown command: $"},
    {MessageId::ScriptTooLong, 302, "Script to long"},  // the typo is part of the text
    {MessageId::AliasesNotAtBeginning, 303, "Warning: Aliases should be at beginning"},
    {MessageId::AliasCount, 304, "$ Aliases"},
    {MessageId::ScriptLineCount, 305, "$ script lines"},
    {MessageId::ScriptUsesGraphics, 306, "Script uses graphics"},
    {MessageId::ScriptCanBeDebugged, 307, "Script can be debugged"},
    {MessageId::AliasList, 308, "Aliases: $"},
    {MessageId::ScriptLoaded, 309, "Script loaded"},
    {MessageId::ExecutingScript, 320, "Executing script"},
    {MessageId::ResettingVariables, 321, "Resetting variables"},
    {MessageId::InternalError, 326, "Internal error: $"},
    {MessageId::ScriptExecuted, 327, "Script executed"},
    {MessageId::ScriptAborted, 328, "Script aborted"},
    {MessageId::ErrorCount, 329, "$ Error(s)"},
    {MessageId::Displaying, 330, "Displaying: $"},
    {MessageId::DisplayingSet, 331, "Displaying: $ (set)"},
    {MessageId::DisplayingCalculated, 332, "Displaying: $ (calculated)"},
    {MessageId::DisplayMaximumReached, 335, "Display: Maximum reached;"},
    {MessageId::DisplayLineOverwritten, 336, "Display: Line ($) overwritten"},
    {MessageId::DisplayInvalidLine, 337, "Display: Invalid line ($), using % instead"},
    {MessageId::DisplayingSeparator,
     339,
     "Displaying: <seperator line>"},  // "seperator" as written
    {MessageId::SetValue, 340, "Set $1 to $2"},
    {MessageId::SetValueWithPrevious, 341, "Set $1 to $2 (preValue: $3)"},
    {MessageId::SetValueUnchanged, 342, "Set $1 to $2 (nothing changed)"},
    {MessageId::EmptyValue, 343, "<empty>"},
    {MessageId::SetInvalidIndex, 344, "Set: Invalid index ($), not set"},
    {MessageId::UnknownDrawMethod, 350, "Unknown draw methode: $"},  // "methode" as written
    {MessageId::DrawDescription, 400, "Drawing description: ($1, $2)   [color: $3]: $4"},
    {MessageId::DrawInformation,
     401,
     "Drawing information: ($1,$2)   [color: $3]: $4"},  // no blank after the comma
    {MessageId::DrawPixel, 410, "Drawing pixel ($1, $2)   [color: $3]"},
    {MessageId::DrawPoint, 411, "Drawing point ($1, $2)   [color $3]"},  // no colon after "color"
    {MessageId::DrawLine, 420, "Drawing line ($1, $2) - ($3, $4)   [color: $5]"},
    {MessageId::DrawRectangle, 421, "Drawing rectangle ($1, $2) - ($3, $4)   [color: $5]"},
    {MessageId::DrawFilledRectangle,
     422,
     "Drawing filled rectangle ($1, $2) - ($3, $4)   [color: $5]"},
    {MessageId::DrawCircle, 430, "Drawing circle ($1, $2)   [radius: $3, color: $4]"},
    {MessageId::DrawEllipse,
     439,
     "Drawing enh. ellipse ($1, $2)   [radius: $3, start: $4, end: $5, aspect: $6, color: $7]"},
    {MessageId::DrawFunction,
     490,
     "Drawing function ($1, $2) - ($3, $4)   [color: $5];   x=($6)-($7), f(x): $8"},
};

TEST(MessageTextTest, ReproducesRowsLetterForLetter) {
    for (const auto& row : kExactRows) {
        EXPECT_EQ(static_cast<int>(row.id), row.number);
        EXPECT_EQ(MessageText(row.id), row.text) << row.number;
    }
}

TEST(MessageTextTest, EveryListedIdHasATextAndARow) {
    for (const MessageId id : kMessageIds) {
        EXPECT_FALSE(MessageText(id).empty()) << static_cast<int>(id);
        EXPECT_TRUE(std::ranges::any_of(kExactRows, [id](const Row& row) { return row.id == id; }))
            << static_cast<int>(id);
    }
    EXPECT_EQ(std::size(kExactRows), kMessageIds.size());
}

TEST(MessageTextTest, ListedIdsIncreaseStrictly) {
    for (std::size_t index = 1; index < kMessageIds.size(); ++index)
        EXPECT_LT(static_cast<int>(kMessageIds[index - 1]), static_cast<int>(kMessageIds[index]))
            << index;
}

TEST(MessageTextTest, UnlistedIdsAnswerTheEmptyText) {
    // Gaps inside the blocks and the neighbours of each block.
    for (const int id : {-1,  0,   99,  114, 119, 126, 209, 214, 299, 310, 322,
                         333, 338, 345, 349, 351, 399, 402, 412, 431, 491, 65535})
        EXPECT_EQ(MessageText(static_cast<MessageId>(id)), "") << id;
}

TEST(MessageTextTest, CreditsNameTheProjectAndItsAddresses) {
    EXPECT_NE(MessageText(MessageId::GuiCopyright).find("Abacor"), std::string::npos);
    EXPECT_TRUE(MessageText(MessageId::Homepage).starts_with("https://"));
    EXPECT_NE(MessageText(MessageId::Email).find('@'), std::string::npos);
    // The one definition the engine's console and the window show as well.
    EXPECT_EQ(MessageText(MessageId::Homepage), kHomepage);
    EXPECT_EQ(MessageText(MessageId::Email), kEmail);
}

struct Filling {
    MessageId id;
    std::vector<std::pair<const char*, const char*>> markers;  // in the order of filling
    const char* expected;
};

TEST(FillMarkerTest, FillsCatalogueTextsInTheCallersOrder) {
    const Filling kCases[] = {
        {MessageId::LoadingScript, {{"$", "CIRCLES"}}, "Loading script \"CIRCLES\""},
        {MessageId::DisplayInvalidLine,
         {{"%", "3"}, {"$", "40"}},
         "Display: Invalid line (40), using 3 instead"},
        // "%" first: a "$" inside the value of "%" is filled with the line as well.
        {MessageId::DisplayInvalidLine,
         {{"%", "$"}, {"$", "7"}},
         "Display: Invalid line (7), using 7 instead"},
        {MessageId::SetValueWithPrevious,
         {{"$2", "5"}, {"$3", "4"}, {"$1", "0"}},
         "Set 0 to 5 (preValue: 4)"},
        {MessageId::SetValueUnchanged,
         {{"$2", "5"}, {"$3", "4"}, {"$1", "0"}},
         "Set 0 to 5 (nothing changed)"},
        {MessageId::GuiVersionBeta, {{"$", "4.0.2"}, {"%", "2"}}, "GUI Version 4.0.2 [beta 2]"},
        {MessageId::DrawLine,
         {{"$5", "4"}, {"$4", "10"}, {"$3", "-10"}, {"$2", "0"}, {"$1", "$2"}},
         "Drawing line ($2, 0) - (-10, 10)   [color: 4]"},
    };
    for (const auto& filling : kCases) {
        std::string text = MessageText(filling.id);
        for (const auto& [marker, value] : filling.markers) text = FillMarker(text, marker, value);
        EXPECT_EQ(text, filling.expected) << static_cast<int>(filling.id);
    }
}

TEST(FillMarkerTest, ReplacesInOnePassWithoutSearchingInsertedValues) {
    struct Case {
        const char* text;
        const char* marker;
        const char* value;
        const char* expected;
    };
    constexpr Case kCases[] = {
        {"$ and $", "$", "x", "x and x"},
        {"$", "$", "$$", "$$"},  // the inserted value is not searched again
        {"$$", "$", "", ""},
        {"$10 $1", "$1", "a", "a0 a"},    // a plain text match: "$10" holds "$1"
        {"Set $1", "$3", "4", "Set $1"},  // a missing marker changes nothing
        {"abc", "", "x", "abc"},          // an empty marker changes nothing
        {"aaa", "aa", "b", "ba"},         // left to right, occurrences do not overlap
    };
    for (const auto& c : kCases)
        EXPECT_EQ(FillMarker(c.text, c.marker, c.value), c.expected) << c.text << " / " << c.marker;
}

}  // namespace
}  // namespace abacor

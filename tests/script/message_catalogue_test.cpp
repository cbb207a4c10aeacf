#include "abacor/script/message_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "abacor/common/identity.h"

namespace abacor {
namespace {

// The markers of a text: the bare "$", "%", and the numbers of "$1" to "$9".
struct Markers {
    bool dollar = false;
    bool percent = false;
    std::set<int> numbered;
};

Markers MarkersOf(const std::string& text) {
    Markers markers;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%') markers.percent = true;
        if (text[at] != '$') continue;
        if (at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9')
            markers.numbered.insert(text[at + 1] - '0');
        else
            markers.dollar = true;
    }
    return markers;
}

TEST(MessageTextTest, EveryIdHasATextItsCallersCanFill) {
    for (const MessageId id : kMessageIds) {
        const std::string text = MessageText(id);
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_FALSE(text.empty());
        // Log entries put two blanks in front of the text and captions show it as it is: a text
        // brings no blanks of its own at either end, and nothing but printable characters.
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
        for (const char c : text) EXPECT_TRUE(c >= ' ' && c <= '~') << text;
        // A caption has one keyboard mnemonic at most.
        EXPECT_LE(std::ranges::count(text, '&'), 1) << text;

        // Numbered markers run from "$1" without a gap; a drawing fills "$8" at the highest.
        const Markers markers = MarkersOf(text);
        if (!markers.numbered.empty()) {
            EXPECT_EQ(*markers.numbered.begin(), 1) << text;
            EXPECT_EQ(*markers.numbered.rbegin(), static_cast<int>(markers.numbered.size()))
                << text;
            EXPECT_LE(markers.numbered.size(), 8u) << text;
        }
        // Filling a bare "$" would take the "$" out of "$1", so a text has one kind or the other.
        EXPECT_FALSE(markers.dollar && !markers.numbered.empty()) << text;
        // "%" is the second value of a text whose first is "$".
        EXPECT_TRUE(!markers.percent || markers.dollar) << text;

        // The drawing messages set their colour and range apart with runs of three blanks.
        if (text.starts_with("Drawing ")) {
            EXPECT_NE(text.find(")   ["), std::string::npos) << text;
        }
    }
}

TEST(MessageTextTest, KeepsTheSpellingsThatLookWrong) {
    struct Row {
        MessageId id;
        const char* text;
    };
    // Users know these texts from their logs and captions as they are; none is to be corrected.
    const Row kRows[] = {
        {MessageId::ScriptTooLong, "Script to long"},
        {MessageId::AliasesNotAtBeginning, "Warning: Aliases should be at beginning"},
        {MessageId::DisplayMaximumReached, "Display: Maximum reached;"},
        {MessageId::DisplayingSeparator, "Displaying: <seperator line>"},
        {MessageId::SetValueWithPrevious, "Set $1 to $2 (preValue: $3)"},
        {MessageId::UnknownDrawMethod, "Unknown draw methode: $"},
        // No blank after the comma.
        {MessageId::DrawInformation, "Drawing information: ($1,$2)   [color: $3]: $4"},
        // No colon after "color".
        {MessageId::DrawPoint, "Drawing point ($1, $2)   [color $3]"},
        {MessageId::DrawFunction,
         "Drawing function ($1, $2) - ($3, $4)   [color: $5];   x=($6)-($7), f(x): $8"},
    };
    for (const Row& row : kRows) EXPECT_EQ(MessageText(row.id), row.text);
}

TEST(MessageTextTest, UnlistedIdsAnswerTheEmptyText) {
    // Gaps inside the blocks and the neighbours of each block.
    for (const int id : {-1,  0,   99,  114, 119, 126, 209, 214, 299, 315, 322,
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

#include "abacor/script/message_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace abacor {
namespace {

struct Row {
    int id;
    const char* text;
};

constexpr Row kExactRows[] = {
    {100, "Abacor Graphical User Interface"},
    {102, "GUI Version $ [beta %]"},
    {124, "Displa&y"},
    {300, "Loading script \"$\""},
    {302, "Script to long"},  // the typo is part of the text
    {335, "Display: Maximum reached;"},
    {339, "Displaying: <seperator line>"},
    {343, "<empty>"},
    {350, "Unknown draw methode: $"},
    {401, "Drawing information: ($1,$2)   [color: $3]: $4"},  // no blank after the comma
    {411, "Drawing point ($1, $2)   [color $3]"},             // no colon after "color"
    {422, "Drawing filled rectangle ($1, $2) - ($3, $4)   [color: $5]"},
    {439,
     "Drawing enh. ellipse ($1, $2)   [radius: $3, start: $4, end: $5, aspect: $6, color: $7]"},
    {490, "Drawing function ($1, $2) - ($3, $4)   [color: $5];   x=($6)-($7), f(x): $8"},
};

TEST(MessageTextTest, ReproducesRowsLetterForLetter) {
    for (const auto& row : kExactRows) EXPECT_EQ(MessageText(row.id), row.text) << row.id;
}

TEST(MessageTextTest, EveryListedIdHasAText) {
    constexpr int kListed[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
                               113, 120, 121, 122, 123, 124, 125, 210, 211, 212, 213, 300, 301,
                               302, 303, 304, 305, 306, 307, 308, 309, 320, 321, 326, 327, 328,
                               329, 330, 331, 332, 335, 336, 337, 339, 340, 341, 342, 343, 344,
                               350, 400, 401, 410, 411, 420, 421, 422, 430, 439, 490};
    for (const int id : kListed) EXPECT_FALSE(MessageText(id).empty()) << id;
}

TEST(MessageTextTest, UnlistedIdsAnswerTheEmptyText) {
    // Gaps inside the blocks and the neighbours of each block.
    for (const int id : {-1,  0,   99,  114, 119, 126, 209, 214, 299, 310, 322,
                         333, 338, 345, 349, 351, 399, 402, 412, 431, 491, 65535})
        EXPECT_EQ(MessageText(id), "") << id;
}

TEST(MessageTextTest, CreditsNameTheProjectAndItsAddresses) {
    EXPECT_NE(MessageText(103).find("Abacor"), std::string::npos);
    EXPECT_TRUE(MessageText(104).starts_with("https://"));
    EXPECT_NE(MessageText(105).find('@'), std::string::npos);
}

struct Filling {
    int id;
    std::vector<std::pair<const char*, const char*>> markers;  // in the order of filling
    const char* expected;
};

TEST(FillMarkerTest, FillsCatalogueTextsInTheCallersOrder) {
    const Filling kCases[] = {
        {300, {{"$", "CIRCLES"}}, "Loading script \"CIRCLES\""},
        {337, {{"%", "3"}, {"$", "40"}}, "Display: Invalid line (40), using 3 instead"},
        // "%" first: a "$" inside the value of "%" is filled with the line as well.
        {337, {{"%", "$"}, {"$", "7"}}, "Display: Invalid line (7), using 7 instead"},
        {341, {{"$2", "5"}, {"$3", "4"}, {"$1", "0"}}, "Set 0 to 5 (preValue: 4)"},
        {342, {{"$2", "5"}, {"$3", "4"}, {"$1", "0"}}, "Set 0 to 5 (nothing changed)"},
        {102, {{"$", "4.0.2"}, {"%", "2"}}, "GUI Version 4.0.2 [beta 2]"},
        {420,
         {{"$5", "4"}, {"$4", "10"}, {"$3", "-10"}, {"$2", "0"}, {"$1", "$2"}},
         "Drawing line ($2, 0) - (-10, 10)   [color: 4]"},
    };
    for (const auto& filling : kCases) {
        std::string text = MessageText(filling.id);
        for (const auto& [marker, value] : filling.markers) text = FillMarker(text, marker, value);
        EXPECT_EQ(text, filling.expected) << filling.id;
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

// The term's bookkeeping against a plain recount: random edits of random texts, and after each
// one the character census, the comparison pairs and every watcher's changed part checked
// against a model that remembers where each character came from.

#include "term.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using abacor::detail::ChangeLog;
using abacor::detail::OpenStretch;
using abacor::detail::ReplacePairsWhereChanged;
using abacor::detail::RunMemory;
using abacor::detail::Term;

// A term with the memories the rounds would hand it.
struct HeldTerm {
    RunMemory runs;
    OpenStretch openStretch;
    Term term;
    explicit HeldTerm(std::string text) : term(std::move(text), runs, openStretch) {}
};

// The whole text of a term, as the rounds take it at their end.
std::string WholeText(Term& term) {
    return std::string(term.View(0, term.Size()));
}

// Comparisons, digits, operators, parentheses, the logical words' letters and codes, and the
// pairs the term replaces itself ("--", "(+"), so that edits keep making and breaking them.
// The codes 0 to 4 are characters of the alphabet, so its length comes from the array.
constexpr char kAlphabetCharacters[] = "<<>>==<>=0123456789+-*/^#((()))--+|.Enotadxr\0\1\2\3\4 ";
constexpr std::string_view kAlphabet(kAlphabetCharacters, sizeof(kAlphabetCharacters) - 1);

// The text as a row of characters, each with the number of the edit that wrote it, so that a
// character that an edit removed and wrote again counts as new.
struct Model {
    std::vector<char> text;
    std::vector<std::uint64_t> origin;
    std::uint64_t nextOrigin = 1;

    std::string Text() const { return std::string(text.begin(), text.end()); }

    void Replace(std::size_t position, std::size_t length, std::string_view with) {
        if (Text().substr(position, length) == with) return;  // the term changes nothing either
        text.erase(text.begin() + static_cast<std::ptrdiff_t>(position),
                   text.begin() + static_cast<std::ptrdiff_t>(position + length));
        origin.erase(origin.begin() + static_cast<std::ptrdiff_t>(position),
                     origin.begin() + static_cast<std::ptrdiff_t>(position + length));
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(position), with.begin(), with.end());
        std::vector<std::uint64_t> written(with.size());
        for (std::uint64_t& entry : written) entry = nextOrigin++;
        origin.insert(
            origin.begin() + static_cast<std::ptrdiff_t>(position), written.begin(), written.end());
    }

    // Replaces the first occurrence and searches again from the front until none is left.
    void ReplaceAll(std::string_view pair, std::string_view replacement) {
        for (std::size_t at = Text().find(pair); at != std::string::npos; at = Text().find(pair))
            Replace(at, pair.size(), replacement);
    }
};

// What a watcher saw when it was last marked clean: the characters by origin, with 0 standing
// for the ends of the text.
struct Snapshot {
    std::vector<std::uint64_t> origin;
};

Snapshot Take(const Model& model) {
    return {model.origin};
}

std::size_t ComparisonPairs(std::string_view text) {
    std::size_t pairs = 0;
    for (std::size_t index = 1; index < text.size(); ++index) {
        const std::string_view pair = text.substr(index - 1, 2);
        pairs += pair == ">=" || pair == "=>" || pair == "<=" || pair == "=<" || pair == "<>";
    }
    return pairs;
}

// The watcher's changed part must take in every character that is new, and reach one further
// on the side where an old character got a new neighbour; a clean watcher means nothing changed.
void ExpectCovered(const Term& term, ChangeLog::Watcher watcher, const Snapshot& seen,
                   const Model& model, const std::string& trace) {
    SCOPED_TRACE(trace + " watcher " + std::to_string(watcher));
    const ChangeLog::Range dirty = term.Changes().Dirty(watcher);
    if (!dirty.changed) {
        EXPECT_EQ(model.origin, seen.origin);
        return;
    }
    ASSERT_LE(dirty.from, dirty.to);
    ASSERT_LE(dirty.to, model.text.size());
    // The parts lie in the whole changed part, in their order; every check below holds for one
    // of them.
    const std::array<ChangeLog::Range, 2> parts = term.Changes().DirtyParts(watcher);
    ASSERT_TRUE(parts[0].changed);
    ASSERT_EQ(parts[0].from, dirty.from);
    ASSERT_EQ(parts[1].changed ? parts[1].to : parts[0].to, dirty.to);
    if (parts[1].changed) {
        ASSERT_LT(parts[0].to, parts[1].from);
    }
    const auto inAny = [&parts](auto inside) {
        return inside(parts[0]) || (parts[1].changed && inside(parts[1]));
    };
    // Where each old character stood, and its neighbours then.
    std::vector<std::size_t> before;  // position in the snapshot, indexed by origin lookup
    const auto find = [&seen](std::uint64_t origin) {
        for (std::size_t index = 0; index < seen.origin.size(); ++index)
            if (seen.origin[index] == origin) return index;
        return std::string::npos;
    };
    const auto at = [](const std::vector<std::uint64_t>& row, std::size_t index, bool left) {
        if (left) return index == 0 ? std::uint64_t{0} : row[index - 1];
        return index + 1 >= row.size() ? std::uint64_t{0} : row[index + 1];
    };
    for (std::size_t position = 0; position < model.origin.size(); ++position) {
        const std::size_t old = find(model.origin[position]);
        if (old == std::string::npos) {
            EXPECT_TRUE(inAny([&](const ChangeLog::Range& part) {
                return position >= part.from && position < part.to;
            })) << "new character at "
                << position << " outside [" << dirty.from << ", " << dirty.to << ")";
            continue;
        }
        if (at(model.origin, position, true) != at(seen.origin, old, true)) {
            EXPECT_TRUE(inAny([&](const ChangeLog::Range& part) {
                return position >= part.from && position <= part.to;
            })) << "new left neighbour at "
                << position << " outside [" << dirty.from << ", " << dirty.to << "]";
        }
        if (at(model.origin, position, false) != at(seen.origin, old, false)) {
            EXPECT_TRUE(inAny([&](const ChangeLog::Range& part) {
                return position + 1 >= part.from && position < part.to;
            })) << "new right neighbour at "
                << position << " outside [" << dirty.from << " - 1, " << dirty.to << ")";
        }
    }
}

std::string RandomText(std::mt19937& generator, std::size_t length) {
    std::string text;
    for (std::size_t index = 0; index < length; ++index)
        text += kAlphabet[generator() % kAlphabet.size()];
    return text;
}

// A pair the term replaces wherever it changed, as the passes do with "--" and "(+".
struct PairRule {
    std::string_view pair;
    std::string_view replacement;
};

// Random edits of `texts` random texts: replacements, watchers marked clean, the two pair rules
// (on the watchers the engine uses for them) and the change mark, each followed by the checks.
void CheckRandomEdits(std::uint32_t seed, int texts, PairRule first, PairRule second) {
    std::mt19937 generator(seed);
    constexpr int kEdits = 80;
    // The pair watchers are cleaned only by their own replacement, which relies on it.
    const ChangeLog::Watcher plain[] = {ChangeLog::kLevel0,
                                        ChangeLog::kLevel1,
                                        ChangeLog::kLevel2,
                                        ChangeLog::kLevel3,
                                        ChangeLog::kLevel4,
                                        ChangeLog::kParentheses,
                                        ChangeLog::kRelational};
    const std::pair<ChangeLog::Watcher, PairRule> rules[] = {{ChangeLog::kDoubleMinus, first},
                                                             {ChangeLog::kPlusDrop, second}};
    for (int textIndex = 0; textIndex < texts; ++textIndex) {
        Model model;
        // Long texts now and then, where changes far apart stay two parts.
        const std::string start =
            RandomText(generator, textIndex % 8 == 0 ? 150 + generator() % 150 : generator() % 40);
        HeldTerm held(start);
        Term& term = held.term;
        model.Replace(0, 0, start);
        // A new term is changed everywhere for every watcher, but no replacement changed it yet.
        std::array<Snapshot, ChangeLog::kWatchers> seen{};
        bool changed = false;
        std::optional<std::string> marked;  // the text at the last MarkRound(true)
        for (int edit = 0; edit < kEdits; ++edit) {
            const std::string trace =
                "text " + std::to_string(textIndex) + " edit " + std::to_string(edit);
            const auto choice = static_cast<unsigned>(generator() % 20);
            if (choice < 11) {
                const std::size_t position = generator() % (model.text.size() + 1);
                const std::size_t length =
                    generator() % (std::min<std::size_t>(model.text.size() - position, 4) + 1);
                const std::string old = model.Text().substr(position, length);
                const std::string with =
                    generator() % 5 == 0 ? old : RandomText(generator, generator() % 5);
                changed = changed || old != with;
                term.Replace(position, length, with);
                model.Replace(position, length, with);
            } else if (choice < 14) {
                const ChangeLog::Watcher watcher = plain[generator() % std::size(plain)];
                term.Changes().MarkClean(watcher);
                seen[watcher] = Take(model);
            } else if (choice < 18) {
                const auto& [watcher, rule] = rules[choice % 2];
                const std::string before = model.Text();
                ReplacePairsWhereChanged(term, watcher, rule.pair, rule.replacement);
                model.ReplaceAll(rule.pair, rule.replacement);
                changed = changed || model.Text() != before;
                seen[watcher] = Take(model);
                EXPECT_FALSE(term.Changes().Dirty(watcher).changed) << trace;
            } else if (choice == 18) {
                EXPECT_EQ(term.Changes().TakeChanged(), changed) << trace;
                changed = false;
            } else {
                term.Changes().MarkRound(true, term.Size());
                marked = model.Text();
            }

            const std::string text = model.Text();
            if (marked) {
                ASSERT_EQ(term.Changes().IsAsAtMark(term.Text()), text == *marked) << trace;
            }
            // Read in place every other step, so that the gap stays where the edits left it.
            if (edit % 2 == 0) {
                ASSERT_EQ(WholeText(term), text) << trace;
            } else {
                ASSERT_EQ(term.Size(), text.size()) << trace;
                for (std::size_t index = 0; index < text.size(); ++index)
                    ASSERT_EQ(term[index], text[index]) << trace << " at " << index;
                const char c = "(-+<"[generator() % 4];
                const std::size_t from = generator() % (text.size() + 1);
                const std::size_t until = from + generator() % (text.size() + 2 - from);
                const std::size_t expected = text.substr(0, until).find(c, from);
                EXPECT_EQ(term.Find(c, from, until), expected) << trace;
            }
            std::array<std::size_t, 256> census{};
            for (const char c : text) ++census[static_cast<unsigned char>(c)];
            for (int c = 0; c < 256; ++c)
                ASSERT_EQ(term.Count(static_cast<char>(c)), census[static_cast<std::size_t>(c)])
                    << trace << " character " << c;
            ASSERT_EQ(term.TwoCharacterComparisons(), ComparisonPairs(text)) << trace;
            for (int watcher = 0; watcher < ChangeLog::kWatchers; ++watcher)
                ExpectCovered(term,
                              static_cast<ChangeLog::Watcher>(watcher),
                              seen[static_cast<std::size_t>(watcher)],
                              model,
                              trace);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

// The runs of a set's characters, found in the text on both sides of the gap: long runs of
// digits, which go eight at a time, broken by other characters, with the gap moved by each edit.
// The term keeps the long runs it read, of two sets at a time, and the stretch it last found
// without a "(", and moves them with the edits: a third set, runs of hundreds of characters and
// edits at their ends and inside them check that what it kept stays true.
TEST(Term, RunsEndAndStartWhereTheCharactersOfTheSetDo) {
    const abacor::detail::CharSet sets[] = {abacor::detail::CharSet("0123456789"),
                                            abacor::detail::CharSet("0123456789.E"),
                                            abacor::detail::CharSet("0123456789(")};
    std::mt19937 generator(1217);
    const auto randomText = [&generator](std::size_t length) {
        std::string text;
        while (text.size() < length) {
            if (generator() % 40 == 0) text.append(64 + generator() % 200, '7');
            text += generator() % 6 == 0 ? "(+.E"[generator() % 4]
                                         : static_cast<char>('0' + generator() % 10);
        }
        return text;
    };
    for (int textIndex = 0; textIndex < 60; ++textIndex) {
        std::string model = randomText(generator() % (textIndex % 2 == 0 ? 80 : 400));
        HeldTerm held(model);
        Term& term = held.term;
        for (int edit = 0; edit < 40; ++edit) {
            std::size_t position = generator() % (model.size() + 1);
            const std::size_t run = model.find(std::string(64, '7'));
            if (run != std::string::npos && generator() % 2 == 0) {
                // Right in front of a long run, at its start or at its end.
                const std::size_t end = std::min(model.find_first_not_of('7', run), model.size());
                position = generator() % 2 == 0 ? run : end;
                position -= std::min<std::size_t>(position, generator() % 3);
            }
            const std::size_t length =
                generator() % (std::min<std::size_t>(model.size() - position, 6) + 1);
            const std::string with = randomText(generator() % 12);
            term.Replace(position, length, with);
            model.replace(position, length, with);
            // Each look may leave a run kept for the next: the looks go in a random order.
            enum Look { kRunEnd, kRunStart, kOpen };
            std::vector<std::pair<std::size_t, Look>> looks;
            for (std::size_t at = 0; at <= model.size() + 1; ++at) {
                looks.emplace_back(at, kRunEnd);
                looks.emplace_back(at, kRunStart);
                looks.emplace_back(at, kOpen);
            }
            std::shuffle(looks.begin(), looks.end(), generator);
            // Mostly a set the term may have kept a run of since the edit before.
            const abacor::detail::CharSet& set = sets[generator() % 3 == 0 ? 2 : edit % 2];
            for (const auto& [at, look] : looks) {
                if (look == kRunEnd) {
                    std::size_t end = std::min(at, model.size());
                    while (end < model.size() && set.Contains(model[end])) ++end;
                    ASSERT_EQ(term.RunEnd(at, set), end) << model << " at " << at;
                } else if (look == kRunStart) {
                    std::size_t start = std::min(at, model.size());
                    while (start > 0 && set.Contains(model[start - 1])) --start;
                    ASSERT_EQ(term.RunStart(at, set), start) << model << " at " << at;
                } else {
                    const std::size_t until = at + generator() % (model.size() + 2);
                    std::size_t open = model.find('(', at);
                    if (open >= until) open = std::string::npos;
                    ASSERT_EQ(term.FindOpen(at, until), open) << model << " at " << at;
                }
            }
        }
    }
}

// Edits in two places far apart in turn, as a round that reduces the front of a chain and a
// group far behind it, and now and then anywhere: each place keeps a gap of its own, and the
// text, the census and what a reader sees in place stay right.
TEST(Term, EditsInTwoPlacesFarApartKeepTheTextRight) {
    std::mt19937 generator(1219);
    std::string model = RandomText(generator, 6000);
    HeldTerm held(model);
    Term& term = held.term;
    std::size_t front = 2500;
    std::size_t back = 3500;
    for (int edit = 0; edit < 3000; ++edit) {
        const unsigned kind = generator() % 8;
        std::size_t& place = kind < 4 ? front : back;
        std::size_t position = kind < 7 ? place : generator() % model.size();
        position = std::min(position, model.size());
        const std::size_t length =
            generator() % (std::min<std::size_t>(model.size() - position, 3) + 1);
        const std::string with = RandomText(generator, generator() % 3);
        term.Replace(position, length, with);
        model.replace(position, length, with);
        // The front moves towards the start, the back towards the end.
        if (front > 2) front -= generator() % 3;
        back = std::min(back + generator() % 4, model.size());
        const std::size_t at = generator() % model.size();
        ASSERT_EQ(term[at], model[at]) << "edit " << edit;
        const std::size_t to = std::min(model.size(), at + generator() % 2000);
        ASSERT_EQ(term.View(at, to), std::string_view(model).substr(at, to - at))
            << "edit " << edit;
        ASSERT_EQ(term.FindOpen(at, std::string_view::npos), model.find('(', at))
            << "edit " << edit;
    }
    ASSERT_EQ(term.Size(), model.size());
    for (int c = 0; c < 256; ++c)
        ASSERT_EQ(
            term.Count(static_cast<char>(c)),
            static_cast<std::size_t>(std::count(model.begin(), model.end(), static_cast<char>(c))));
    EXPECT_EQ(std::move(term).TakeText(), model);
}

TEST(Term, RandomEditsKeepCountsPairsAndChangedPartsRight) {
    CheckRandomEdits(20261213, 300, {"--", ""}, {"(+", "("});
}

// Pairs whose replacement can complete a new occurrence with the character in front of it or
// behind it, which the engine's two pairs never do: the search must go on beside each one.
TEST(Term, PairReplacementFindsTheOccurrencesItsOwnReplacementsMake) {
    struct Case {
        PairRule first;
        PairRule second;
    };
    constexpr Case kCases[] = {
        {{"=<", "<"}, {"<=", "<"}},   // "==<" and "<==" shrink one step at a time
        {{"<>", "><"}, {"++", "+"}},  // a replacement as long as the pair
        {{"((", "("}, {"))", ")"}},
        {{"1-", "-1"}, {"-1", "1"}},     // one that feeds the other
        {{"(-", "-(("}, {"1-", "-11"}},  // longer: new occurrences on either side, further on
        {{"<>", "====="}, {"=1", "1"}},  // much longer: the part still to search moves on
    };
    std::uint32_t seed = 1;
    for (const auto& [first, second] : kCases) {
        SCOPED_TRACE(std::string(first.pair) + " and " + std::string(second.pair));
        CheckRandomEdits(seed++, 100, first, second);
    }
}

// One edit, then the pair replacement over the part it changed; the start text holds no pair, as
// the replacement itself would have left it.
TEST(Term, PairReplacementReachesEveryOccurrenceThePartTouches) {
    struct Case {
        const char* start;
        std::size_t position;
        std::size_t length;
        const char* with;
        PairRule rule;
        const char* expected;
    };
    constexpr Case kCases[] = {
        // A replacement completes an occurrence with the character in front of it.
        {"a<", 0, 1, "==", {"=<", "<"}, "<"},
        // With the one behind it.
        {"a==", 0, 1, "<", {"<=", "<"}, "<"},
        // The last occurrence reaches past the changed part, and the replacements before it grew
        // the text: the part still to search moves on with them.
        {"ab>", 0, 2, "<>x<", {"<>", "====="}, "=====x====="},
        {"1", 1, 0, "--", {"--", ""}, "1"},
    };
    for (const auto& [start, position, length, with, rule, expected] : kCases) {
        SCOPED_TRACE(std::string(start) + " with " + with);
        HeldTerm held(start);
        Term& term = held.term;
        term.Changes().MarkClean(ChangeLog::kDoubleMinus);
        term.Replace(position, length, with);
        ReplacePairsWhereChanged(term, ChangeLog::kDoubleMinus, rule.pair, rule.replacement);
        EXPECT_EQ(WholeText(term), expected);
    }
}

}  // namespace

#pragma once
// Stand-ins for the window's canvas and list, and a fixture that writes a script into a project
// file and chooses it the way the mode list does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/script/canvas.h"
#include "abacor/script/display_list.h"
#include "abacor/script/script_session.h"
#include "temp_folder.h"

namespace abacor::test {

// The first example of a script: aliases, a DEBUG line, two values, a separator and four drawings.
inline constexpr char kCirclesScript[] =
    "ALIAS radius, area           /* radius is var(0), area is var(1)\r\n"
    "DEBUG\r\n"
    "SET 'radius'!=5\r\n"
    "SET 'area'!=3.14159*'radius'^2\r\n"
    "DISPLAY 0,'radius',Radius,!$ cm\r\n"
    "DISPLAY 1,'area',Area,!$ cm2\r\n"
    "DISPLAY 2,-\r\n"
    "CIRCLE 0,0,'radius',4\r\n"
    "LINE -50,0,50,0,8\r\n"
    "DRAW 21,-20,-20,20,20,1\r\n"
    "POINT 0,0,12\r\n";

// One drawing call: its kind ("pset", "line", "rect", "fillrect", "circle", "ellipse"), its
// numbers in canvas pixels and its colour.
struct DrawCall {
    std::string kind;
    std::vector<double> numbers;
    Rgb colour;

    // Numbers agree to a billionth of a pixel: 152 - 1.4 * 2 is not exactly 149.2.
    friend bool operator==(const DrawCall& a, const DrawCall& b) {
        return a.kind == b.kind && a.colour == b.colour &&
               std::ranges::equal(a.numbers, b.numbers, [](double x, double y) {
                   return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(x));
               });
    }
};

inline void PrintTo(const DrawCall& call, std::ostream* out) {
    *out << call.kind;
    for (const double number : call.numbers) *out << ' ' << number;
    *out << " rgb(" << int{call.colour.red} << ',' << int{call.colour.green} << ','
         << int{call.colour.blue} << ')';
}

class RecordingCanvas final : public Canvas {
public:
    std::vector<DrawCall> calls;
    int clears = 0;
    bool failClear = false;

    bool Clear() override {
        ++clears;
        calls.clear();
        return !failClear;
    }
    void SetPixel(double x, double y, Rgb colour) override {
        calls.push_back({"pset", {x, y}, colour});
    }
    void Line(double x1, double y1, double x2, double y2, Rgb colour) override {
        calls.push_back({"line", {x1, y1, x2, y2}, colour});
    }
    void Rectangle(double x1, double y1, double x2, double y2, Rgb colour) override {
        calls.push_back({"rect", {x1, y1, x2, y2}, colour});
    }
    void FilledRectangle(double x1, double y1, double x2, double y2, Rgb colour) override {
        calls.push_back({"fillrect", {x1, y1, x2, y2}, colour});
    }
    void Circle(double x, double y, double radius, Rgb colour) override {
        calls.push_back({"circle", {x, y, radius}, colour});
    }
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 Rgb colour) override {
        calls.push_back({"ellipse", {x, y, radius, start, end, aspect}, colour});
    }
};

class ItemList final : public DisplayList {
public:
    std::vector<std::string> items;
    int selected = -1;

    void Clear() override {
        items.clear();
        selected = -1;
    }
    void Add(std::string_view text) override { items.emplace_back(text); }
    void Replace(int index, std::string_view text) override {
        ASSERT_GE(index, 0);
        ASSERT_LT(static_cast<std::size_t>(index), items.size());
        items[static_cast<std::size_t>(index)] = text;
    }
    void Select(int index) override {
        ASSERT_GE(index, 0);
        ASSERT_LT(static_cast<std::size_t>(index), items.size());
        selected = index;
    }
    int Selected() const override { return selected; }
};

class ScriptTest : public ::testing::Test {
protected:
    // Writes `body` as the section "S" of a project file and chooses it: the script is loaded and
    // run with the list, the variables and the entered values emptied first. False when the
    // section was not found.
    bool Choose(std::string_view body) {
        const std::string file =
            folder.Write("p.abk", "[Projects]\r\nS=S\r\n[S]\r\n" + std::string(body));
        return session.SwitchMode({ModeEntry::Type::Project, ModeKind::Script, "S"}, file, {})
            .has_value();
    }

    // The texts of the run's part of the log (behind the load's), optionally of one category.
    std::vector<std::string> RunLog() const {
        std::vector<std::string> texts;
        const auto& entries = session.Log().Entries();
        for (std::size_t i = session.Snapshot().loadLogCount; i < entries.size(); ++i)
            texts.push_back(entries[i].text);
        return texts;
    }
    std::vector<std::string> LogOf(LogCategory category) const {
        std::vector<std::string> texts;
        for (const LogEntry& entry : session.Log().Entries())
            if (entry.category == category) texts.push_back(entry.text);
        return texts;
    }

    TempFolder folder;
    RecordingCanvas canvas;
    ItemList list;
    ScriptSession session{canvas, list};
};

}  // namespace abacor::test

// A script project through the steps the full release's window takes: the mode list read from the
// project file, a section loaded and run, display lines edited and cleared, the log switches, a
// mode-list entry chosen, the info screen, the log refreshed. The drawings land on the raster
// canvas. After every step the session's tables are checked against their limits and against one
// another.
//
// The input: seven steering bytes (see Steering), then the section name up to the first NUL or
// LF, then the text of the project file. The file is written to one temporary file per process.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "abacor/common/text.h"
#include "abacor/script/canvas.h"
#include "abacor/script/display_list.h"
#include "abacor/script/evaluator.h"
#include "abacor/script/mode_list.h"
#include "abacor/script/project_file.h"
#include "abacor/script/raster_canvas.h"
#include "abacor/script/script_log.h"
#include "abacor/script/script_session.h"

namespace {

// A failed check names itself and aborts, which libFuzzer reports as a crash and keeps the input.
void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_script_project: check failed: %s\n", what);
    std::abort();
}

// Engine calls one input may make. A script line can hold 255 fields of one character each, and
// every edit runs the whole script again, so an input of a few kilobytes could ask for thousands
// of calls; under ASan and UBSan a call that reads a variable referring to itself takes about a
// millisecond, and 2,000 of them came close to the two-second limit. Past the budget a term comes
// back unreduced, which the script takes as "no value" and carries on.
constexpr std::size_t kMaxCalls = 600;
constexpr std::size_t kMaxTermCharacters = 60000;

class EngineBudget final : public abacor::Evaluator {
public:
    std::string Term(std::string_view term, std::span<const std::string> variables) override {
        Check(variables.size() <= abacor::kVariableSlots, "variables within their slots");
        ++m_calls;
        m_characters += term.size();
        if (m_calls > kMaxCalls || m_characters > kMaxTermCharacters)
            return "(" + std::string(term) + ")";
        return abacor::EngineEvaluator().Term(term, variables);
    }
    // The version text and the copyright answer: a few constant calls, outside the budget.
    std::string Calculate(std::string_view text, bool answerVersionOnly, bool basicOnly) override {
        return abacor::EngineEvaluator().Calculate(text, answerVersionOnly, basicOnly);
    }

private:
    std::size_t m_calls = 0;
    std::size_t m_characters = 0;
};

// Counts what a run draws and checks each call: a palette colour, and a script line running.
// Every call goes on to the raster canvas the window draws with, which takes coordinates of any
// size, infinities and NaN included.
class CheckingCanvas final : public abacor::Canvas {
public:
    void Attach(const abacor::ScriptSession* session) { m_session = session; }
    int Clears() const { return m_clears; }
    int Draws() const { return m_draws; }
    // The highest script line that drew since BeginStep, -1 when none did.
    void BeginStep() { m_highestLine = -1; }
    int HighestLine() const { return m_highestLine; }

    // Every pixel white or a palette colour: nothing else is ever drawn.
    void CheckPixels() const {
        std::array<std::uint32_t, abacor::kPalette.size()> values{};
        std::ranges::transform(abacor::kPalette, values.begin(), [](abacor::Rgb colour) {
            return 0xff000000u | (std::uint32_t{colour.red} << 16) |
                   (std::uint32_t{colour.green} << 8) | colour.blue;
        });
        const std::uint32_t* pixels = m_raster.Pixels();
        for (std::size_t i = 0; i < std::size_t{abacor::kCanvasSize} * abacor::kCanvasSize; ++i)
            if (pixels[i] != abacor::RasterCanvas::kWhite)
                Check(std::ranges::find(values, pixels[i]) != values.end(),
                      "every pixel white or a palette colour");
    }

    bool Clear() override {
        ++m_clears;
        return m_raster.Clear();
    }
    void SetPixel(double x, double y, abacor::Rgb colour) override {
        Drawn(colour);
        m_raster.SetPixel(x, y, colour);
    }
    void Line(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        Drawn(colour);
        m_raster.Line(x1, y1, x2, y2, colour);
    }
    void Rectangle(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        Drawn(colour);
        m_raster.Rectangle(x1, y1, x2, y2, colour);
    }
    void FilledRectangle(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        Drawn(colour);
        m_raster.FilledRectangle(x1, y1, x2, y2, colour);
    }
    void Circle(double x, double y, double radius, abacor::Rgb colour) override {
        Drawn(colour);
        m_raster.Circle(x, y, radius, colour);
    }
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 abacor::Rgb colour) override {
        Drawn(colour);
        m_raster.Ellipse(x, y, radius, start, end, aspect, colour);
    }

private:
    void Drawn(abacor::Rgb colour) {
        ++m_draws;
        Check(std::ranges::find(abacor::kPalette, colour) != abacor::kPalette.end(),
              "a drawing colour from the palette");
        // Whether the line is one of the script's is checked after the step (Window::Checked).
        const int line = m_session->RunningLine();
        Check(line >= 0, "drawing while a script line runs");
        m_highestLine = std::max(m_highestLine, line);
    }

    const abacor::ScriptSession* m_session = nullptr;
    abacor::RasterCanvas m_raster;
    int m_clears = 0;
    int m_draws = 0;
    int m_highestLine = -1;
};

// The list box as a vector of items. The session only ever replaces and selects items it added.
class CheckingList final : public abacor::DisplayList {
public:
    std::size_t Count() const { return m_items.size(); }

    void Clear() override {
        m_items.clear();
        m_selected = -1;
    }
    void Add(std::string_view text) override { m_items.emplace_back(text); }
    void Replace(int index, std::string_view text) override {
        Check(Exists(index), "replacing an existing item");
        m_items[static_cast<std::size_t>(index)] = text;
    }
    void Select(int index) override {
        Check(Exists(index), "selecting an existing item");
        m_selected = index;
    }
    int Selected() const override { return m_selected; }

private:
    bool Exists(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < m_items.size();
    }

    std::vector<std::string> m_items;
    int m_selected = -1;
};

// The project file of this process, written afresh for every input and removed at exit.
class ProjectFile {
public:
    ProjectFile()
        : m_path((std::filesystem::temp_directory_path() /
                  ("abacor-fuzz-script-" + std::to_string(getpid()) + ".abk"))
                     .string()) {}
    ~ProjectFile() {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    ProjectFile(const ProjectFile&) = delete;
    ProjectFile& operator=(const ProjectFile&) = delete;

    const std::string& Write(std::string_view text) const {
        std::ofstream file(m_path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        Check(static_cast<bool>(file.flush()), "the project file is written");
        return m_path;
    }

private:
    std::string m_path;
};

// What the seven steering bytes choose.
struct Steering {
    static constexpr std::size_t kSize = 7;

    std::array<std::uint8_t, 3> edits;  // the line (low six bits, modulo 33); bit 6 clears it
    std::uint8_t answer;                // which answer the first edit gives; the next ones follow
    std::uint8_t switches;              // bits 0-3 the log categories 1 to 4, bit 4 debug mode,
                                        // bits 5-7 one more category number, -1 to 6
    std::uint8_t entry;                 // the mode-list entry chosen, -1 to one past Info
    std::uint8_t gui;                   // the front end's version
};

// The value dialog's answers: a cancel, numbers, blanks, terms, references and words. One more
// answer is the section name, so the fuzzer chooses its text too.
constexpr std::string_view kAnswers[] = {
    "",
    "7",
    " -2.5 ",
    "   ",
    "1E308*10",
    "var(0)+var(1)",
    "abc",
    "3/0",
    "&hFF",
    "'radius'",
};

// Every table within its limit, every binding a variable a display line can show, the log no
// shorter than its load part. `refreshed`: the last step ended with the log refreshed, so the
// error count, the error icon and the view reflect the log as it stands.
void CheckSession(const abacor::ScriptSession& session, const CheckingList& list, bool refreshed) {
    const abacor::ScriptSnapshot state = session.Snapshot();
    Check(session.RunningLine() == -1, "no line running between steps");
    Check(session.Log().Count() <= abacor::kMaxLogEntries, "log within its limit");
    Check(state.loadLogCount <= session.Log().Count(), "the load's part within the log");
    Check(state.lines.size() <= abacor::kMaxScriptLines, "script lines within limit");
    Check(state.aliases.size() <= abacor::kMaxAliases, "aliases within limit");
    Check(state.variables.size() <= abacor::kVariableSlots, "variables within limit");
    for (const int binding : state.bindings)
        Check(binding >= -1 && binding < abacor::kNamedDisplayLines, "binding -1 or 0 to 31");
    for (const std::string& line : state.lines)
        Check(!line.empty() && line.front() != ' ' && line.back() != ' ',
              "stored lines trimmed and not empty");
    Check(state.categoryShown[0], "the main category always shown");
    Check(list.Selected() < static_cast<int>(list.Count()), "selection within the list");

    // A display line is written once per DISPLAY line at most, and a named line lies below 32,
    // so the list holds at most 32 lines more than the script has DISPLAY lines.
    std::size_t displays = 0;
    for (const std::string& line : state.lines)
        if (abacor::AsciiUpper(line.substr(0, std::min(line.find(' '), line.size()))) == "DISPLAY")
            ++displays;
    Check(list.Count() <= displays + abacor::kNamedDisplayLines, "list items from DISPLAY lines");

    if (!refreshed) return;
    const auto& entries = session.Log().Entries();
    const auto errors =
        std::ranges::count(entries, abacor::LogCategory::Errors, &abacor::LogEntry::category);
    Check(state.errorCount == errors, "error count equals the Errors entries");
    Check(state.errorIconShown == (errors > 0), "error icon shown for errors");
    std::size_t viewSize = 0;
    std::size_t shown = 0;
    for (const abacor::LogEntry& entry : entries) {
        if (!state.categoryShown[static_cast<std::size_t>(entry.category)]) continue;
        viewSize += entry.text.size();
        ++shown;
    }
    if (shown > 0) viewSize += 2 * (shown - 1);
    Check(state.logView.size() == viewSize, "log view made of the shown entries");
}

// One session, its canvas and its list, as the window holds them.
struct Window {
    CheckingCanvas canvas;
    CheckingList list;
    EngineBudget budget;
    abacor::ScriptSession session{canvas, list, budget};

    Window() { canvas.Attach(&session); }

    // Runs a step that may run the script and checks what it drew: only a script that draws
    // draws, a run clears the canvas once, before anything else, and each drawing comes from a
    // line of the script. A step loads a script before it runs it, never while, so the script
    // the step leaves is the one that drew.
    template <typename Step>
    auto Checked(Step step) {
        const int clears = canvas.Clears();
        const int draws = canvas.Draws();
        canvas.BeginStep();
        auto result = step();
        if (canvas.Draws() != draws) {
            const abacor::ScriptSnapshot state = session.Snapshot();
            Check(state.usesGraphics, "only a drawing script draws");
            Check(canvas.Clears() > clears, "a run clears the canvas first");
            Check(static_cast<std::size_t>(canvas.HighestLine()) < state.lines.size(),
                  "drawing while a script line runs");
        }
        return result;
    }

    // "&Edit" with an answer, or "&Clear", on one display line.
    void Edit(std::uint8_t choice, std::string_view answer) {
        const int line = (choice & 0x3F) % abacor::kDisplaySlots;
        const bool bound = session.IsBound(line);
        Check(bound || session.EditDefault(line).empty(), "no default for an unbound line");
        if (choice & 0x40) {
            const bool ran = Checked([&] { return session.ClearValue(line); });
            Check(ran == bound, "clearing runs a bound line only");
            if (ran)
                Check(session.Snapshot().setValues[static_cast<std::size_t>(line)].empty(),
                      "a cleared line has no entered value");
        } else {
            const bool ran = Checked([&] { return session.EditValue(line, answer); });
            Check(ran == (bound && !answer.empty()), "an edit runs a bound line with an answer");
            if (ran)
                Check(session.Snapshot().setValues[static_cast<std::size_t>(line)] ==
                          abacor::TrimBlanks(answer),
                      "an edit keeps the trimmed answer");
        }
        CheckSession(session, list, true);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < Steering::kSize) return 0;
    const Steering steering{{data[0], data[1], data[2]}, data[3], data[4], data[5], data[6]};
    const std::string_view input(reinterpret_cast<const char*>(data) + Steering::kSize,
                                 size - Steering::kSize);
    const std::size_t nameEnd =
        std::min(input.find_first_of(std::string_view("\0\n", 2)), input.size());
    const std::string section(input.substr(0, nameEnd));
    const std::string_view text = input.substr(std::min(nameEnd + 1, input.size()));

    static const ProjectFile projectFile;
    const std::string& path = projectFile.Write(text);
    const abacor::GuiVersion gui{steering.gui % 5, steering.gui, steering.gui >> 6};

    // The mode list the window makes at start-up.
    const std::vector<abacor::ProjectEntry> projects = abacor::ReadProjectList(path);
    Check(projects.size() <= abacor::kMaxProjectEntries + 1, "project entries within limit");
    Check(projects.empty() || projects.back().section.empty(), "a separator closes the projects");
    const abacor::ModeList modes(projects);
    Check(
        modes.Captions().size() == static_cast<std::size_t>(abacor::ModeList::kFirstProjectIndex) +
                                       static_cast<std::size_t>(modes.ProjectCount()) + 1,
        "one caption per entry");
    Check(modes.At(modes.InfoIndex()).type == abacor::ModeEntry::Type::Info, "Info comes last");

    Window window;
    abacor::ScriptSession& session = window.session;
    CheckSession(session, window.list, true);

    // The section named by the input, loaded and run.
    const std::optional<bool> drawing = session.LoadScript(path, section);
    CheckSession(session, window.list, !drawing);
    if (drawing) {
        Check(session.Snapshot().usesGraphics == *drawing,
              "the load answers whether the script draws");
        window.Checked([&] {
            session.RunScript();
            return 0;
        });
        CheckSession(session, window.list, true);
    }

    // Edits, answered in turn from the list of answers or with the section name.
    std::size_t answer = steering.answer;
    const auto nextAnswer = [&]() -> std::string_view {
        const std::size_t index = answer++ % (std::size(kAnswers) + 1);
        return index < std::size(kAnswers) ? kAnswers[index] : std::string_view(section);
    };
    window.Edit(steering.edits[0], nextAnswer());
    window.Edit(steering.edits[1], nextAnswer());

    // The log's switches, and one category number that may lie outside 1 to 4.
    for (int category = 1; category <= 4; ++category) {
        session.ShowLogCategory(category, ((steering.switches >> (category - 1)) & 1) != 0);
        CheckSession(session, window.list, true);
    }
    session.SetDebugMode((steering.switches & 0x10) != 0);
    Check(session.DebugMode() == ((steering.switches & 0x10) != 0), "debug mode as set");
    session.ShowLogCategory((steering.switches >> 5) - 1, true);
    CheckSession(session, window.list, true);

    // An entry of the mode list, from one before the first to one past Info.
    const int index = steering.entry % (modes.InfoIndex() + 3) - 1;
    const abacor::ModeEntry entry = modes.At(index);
    const std::optional<abacor::ModeKind> kind =
        window.Checked([&] { return session.SwitchMode(entry, path, gui); });
    switch (entry.type) {
    case abacor::ModeEntry::Type::Nothing: Check(!kind, "nothing chosen, nothing changes"); break;
    case abacor::ModeEntry::Type::Calculator:
        Check(kind == entry.kind, "a calculator entry names its kind");
        break;
    case abacor::ModeEntry::Type::Project:
        Check(!kind || *kind == (session.Snapshot().usesGraphics ? abacor::ModeKind::GraphicScript
                                                                 : abacor::ModeKind::Script),
              "a project's kind says whether it draws");
        break;
    case abacor::ModeEntry::Type::Info:
        Check(kind == abacor::ModeKind::Script, "Info is a script");
        break;
    }
    CheckSession(session, window.list, true);
    window.Edit(steering.edits[2], nextAnswer());

    // The info screen: fifteen display lines, nothing drawn, nothing bound, no errors.
    session.PrepareInfo(gui);
    const int drawsBefore = window.canvas.Draws();
    session.RunScript();
    CheckSession(session, window.list, true);
    Check(window.canvas.Draws() == drawsBefore, "the info screen draws nothing");
    const abacor::ScriptSnapshot info = session.Snapshot();
    Check(info.lines.size() == 15 && window.list.Count() == 15,
          "the info screen shows fifteen lines");
    Check(info.errorCount == 0, "the info screen has no errors");
    for (int line = 0; line < abacor::kNamedDisplayLines; ++line)
        Check(!session.IsBound(line), "the info screen binds nothing");

    session.RefreshScriptLog();
    CheckSession(session, window.list, true);
    window.canvas.CheckPixels();
    return 0;
}

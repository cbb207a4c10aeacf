// Command-line driver of the script core, for scripting and for checks against an independent
// model. Reads one JSON object a line from standard input and answers each with one JSON line on
// standard output, flushed; a line that is no such object, or names an unknown op, answers
// {"error": "..."} and the driver goes on. One script session lives across the lines until
// {"op": "reset"}, drawing on a canvas that records its calls and showing its display lines in a
// plain list.
//
//   {"op": "reset"}                                        fresh state as after start-up
//   {"op": "projects", "file": F}                          the mode list of project file F
//   {"op": "choose_entry", "file": F, "index": i, "gui": [major, minor, revision]}
//   {"op": "load", "file": F, "section": S}                LoadScript only
//   {"op": "set_value", "line": n, "value": V}             "&Edit" on line n, answered with V
//   {"op": "clear_value", "line": n}                       "&Clear" on line n
//   {"op": "category", "k": 1..4, "on": b}                 a category switch of the log
//   {"op": "debug", "on": b}                               the debug box
//   {"op": "info", "gui": [major, minor, revision]}        the info screen
//   {"op": "path", "folder": D, "name": N, "ext": E}       the project file's path rule
//   {"op": "plot", "functions": [32 texts], "zoom": z}      graph mode's plot at zoom factor z
//   {"op": "zoom", "text": T, "zoom": z}                    the zoom box applied to T at factor z
//
// Most ops answer with the whole state; see StateJson for its keys.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/script/canvas.h"
#include "abacor/script/display_list.h"
#include "abacor/script/function_plot.h"
#include "abacor/script/mode_list.h"
#include "abacor/script/project_file.h"
#include "abacor/script/script_session.h"

namespace {

using nlohmann::json;

json ColourJson(abacor::Rgb colour) {
    return json::array({colour.red, colour.green, colour.blue});
}

// Keeps every drawing call since the last clear, tagged with the script line that made it.
class RecordingCanvas final : public abacor::Canvas {
public:
    void Attach(const abacor::ScriptSession* session) { m_session = session; }
    const json& Calls() const { return m_calls; }

    bool Clear() override {
        m_calls = json::array();
        return true;
    }
    void SetPixel(double x, double y, abacor::Rgb colour) override {
        Record("pset", {x, y}, colour);
    }
    void Line(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        Record("line", {x1, y1, x2, y2}, colour);
    }
    void Rectangle(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        Record("rect", {x1, y1, x2, y2}, colour);
    }
    void FilledRectangle(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        Record("fillrect", {x1, y1, x2, y2}, colour);
    }
    void Circle(double x, double y, double radius, abacor::Rgb colour) override {
        Record("circle", {x, y, radius}, colour);
    }
    void Ellipse(double x, double y, double radius, double start, double end, double aspect,
                 abacor::Rgb colour) override {
        Record("ellipse", {x, y, radius, start, end, aspect}, colour);
    }

private:
    void Record(std::string_view kind, std::initializer_list<double> numbers, abacor::Rgb colour) {
        json call = json::array({m_session ? m_session->RunningLine() : -1, kind});
        for (const double number : numbers) call.push_back(number);
        call.push_back(ColourJson(colour));
        m_calls.push_back(std::move(call));
    }

    const abacor::ScriptSession* m_session = nullptr;
    json m_calls = json::array();
};

// Keeps the lines of a plot, the only shape it draws, as [x1, y1, x2, y2, [r, g, b]].
class LineCanvas final : public abacor::Canvas {
public:
    const json& Lines() const { return m_lines; }

    bool Clear() override {
        m_lines = json::array();
        return true;
    }
    void Line(double x1, double y1, double x2, double y2, abacor::Rgb colour) override {
        m_lines.push_back(json::array({x1, y1, x2, y2, ColourJson(colour)}));
    }
    void SetPixel(double, double, abacor::Rgb) override {}
    void Rectangle(double, double, double, double, abacor::Rgb) override {}
    void FilledRectangle(double, double, double, double, abacor::Rgb) override {}
    void Circle(double, double, double, abacor::Rgb) override {}
    void Ellipse(double, double, double, double, double, double, abacor::Rgb) override {}

private:
    json m_lines = json::array();
};

// One session with its canvas and list, and the mode kind the window would keep.
struct Driver {
    RecordingCanvas canvas;
    abacor::ItemDisplayList list;
    abacor::ScriptSession session{canvas, list};
    int modeKind = 0;

    Driver() { canvas.Attach(&session); }
};

abacor::GuiVersion ReadGui(const json& request) {
    abacor::GuiVersion gui;
    if (!request.contains("gui")) return gui;
    const json& numbers = request.at("gui");
    if (!numbers.is_array() || numbers.size() != 3)
        throw std::invalid_argument("gui must be [major, minor, revision]");
    gui.major = numbers[0].get<int>();
    gui.minor = numbers[1].get<int>();
    gui.revision = numbers[2].get<int>();
    return gui;
}

json StateJson(const Driver& driver) {
    const abacor::ScriptSession& session = driver.session;
    const abacor::ScriptSnapshot state = session.Snapshot();
    json log = json::array();
    for (const abacor::LogEntry& entry : session.Log().Entries())
        log.push_back(json::array({entry.text, static_cast<int>(entry.category)}));
    json variables = json::object();
    for (std::size_t k = 0; k < state.variables.size(); ++k)
        if (!state.variables[k].empty()) variables[std::to_string(k)] = state.variables[k];
    json bindings = json::object();
    json setValues = json::object();
    for (std::size_t line = 0; line < abacor::kDisplaySlots; ++line) {
        if (state.bindings[line] != -1) bindings[std::to_string(line)] = state.bindings[line];
        if (!state.setValues[line].empty()) setValues[std::to_string(line)] = state.setValues[line];
    }
    return {
        {"mode_kind", driver.modeKind},
        {"script_lines", state.lines},
        {"aliases", state.aliases},
        {"log", std::move(log)},
        {"display", driver.list.Items()},
        {"selected", driver.list.Selected()},
        {"variables", std::move(variables)},
        {"bindings", std::move(bindings)},
        {"set_values", std::move(setValues)},
        {"canvas", driver.canvas.Calls()},
        // Counted in the log returned here: a load alone refreshes nothing the window shows.
        {"errors", session.Log().ErrorCount()},
        {"status", state.statusCaption},
        {"icon_error", state.errorIconShown},
        {"debug_box", state.debugBoxVisible},
        {"debug_mode", state.debugMode},
        {"log_view", state.logView},
    };
}

json Answer(std::unique_ptr<Driver>& driver, const std::string& text) {
    const json request = json::parse(text);
    if (!request.is_object()) throw std::invalid_argument("expected a JSON object");
    const std::string op = request.value("op", std::string());
    abacor::ScriptSession& session = driver->session;

    if (op == "reset") {
        driver = std::make_unique<Driver>();
        return json::object();
    }
    if (op == "path") {
        return {{"path",
                 abacor::ApplicationFilePath(request.at("folder").get<std::string>(),
                                             request.at("name").get<std::string>(),
                                             request.at("ext").get<std::string>())}};
    }
    if (op == "plot") {
        const auto functions = request.at("functions").get<std::vector<std::string>>();
        if (functions.size() > abacor::kGraphFunctionCount)
            throw std::invalid_argument("at most 32 functions");
        LineCanvas canvas;
        abacor::PlotGraphFunctions(functions, request.at("zoom").get<float>(), canvas);
        return {{"lines", canvas.Lines()}};
    }
    if (op == "zoom") {
        const auto factor = abacor::ZoomFactorOfText(request.at("text").get<std::string>());
        if (!factor) return {{"zoom", request.at("zoom").get<float>()}, {"label", nullptr}};
        return {{"zoom", *factor}, {"label", abacor::ZoomCaption(*factor)}};
    }
    if (op == "projects") {
        const abacor::ModeList modes(
            abacor::ReadProjectList(request.at("file").get<std::string>()));
        json entries = json::array();
        const std::vector<std::string> captions = modes.Captions();
        for (int i = 0; i < modes.ProjectCount(); ++i) {
            const auto index = static_cast<std::size_t>(i);
            entries.push_back(json::array({captions[abacor::ModeList::kFirstProjectIndex + index],
                                           modes.ProjectSections()[index]}));
        }
        return {{"entries", std::move(entries)}, {"project_count", modes.ProjectCount()}};
    }
    if (op == "choose_entry") {
        const std::string file = request.at("file").get<std::string>();
        const abacor::ModeList modes(abacor::ReadProjectList(file));
        const auto kind =
            session.SwitchMode(modes.At(request.at("index").get<int>()), file, ReadGui(request));
        if (kind) driver->modeKind = static_cast<int>(*kind);
        json state = StateJson(*driver);
        state["ran"] = kind.has_value();
        return state;
    }
    if (op == "info") {
        const auto kind = session.SwitchMode(
            {abacor::ModeEntry::Type::Info, abacor::ModeKind::Script, {}}, {}, ReadGui(request));
        if (kind) driver->modeKind = static_cast<int>(*kind);
        json state = StateJson(*driver);
        state["ran"] = kind.has_value();
        return state;
    }
    if (op == "load") {
        const auto drawing = session.LoadScript(request.at("file").get<std::string>(),
                                                request.at("section").get<std::string>());
        json state = StateJson(*driver);
        state["found"] = drawing.has_value();
        state["uses_graphics"] = drawing.value_or(false);
        return state;
    }
    if (op == "set_value" || op == "clear_value") {
        const int line = request.at("line").get<int>();
        driver->list.Select(line);
        const int selected = driver->list.Selected();
        const bool ran = op == "set_value"
                             ? session.EditValue(selected, request.at("value").get<std::string>())
                             : session.ClearValue(selected);
        json state = StateJson(*driver);
        state["ran"] = ran;
        return state;
    }
    if (op == "category") {
        const int category = request.at("k").get<int>();
        if (category < 1 || category > 4) throw std::invalid_argument("k must be 1 to 4");
        session.ShowLogCategory(category, request.at("on").get<bool>());
        return StateJson(*driver);
    }
    if (op == "debug") {
        session.SetDebugMode(request.at("on").get<bool>());
        return StateJson(*driver);
    }
    throw std::invalid_argument("unknown op: " + op);
}

int Run() {
    auto driver = std::make_unique<Driver>();
    std::string line;
    while (std::getline(std::cin, line)) {
        json answer;
        try {
            answer = Answer(driver, line);
        } catch (const std::exception& error) {
            answer = {{"error", error.what()}};
        }
        // Replacement characters stand in for bytes that are not UTF-8, so every answer is JSON.
        std::cout << answer.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
    }
    return 0;
}

}  // namespace

// A request answers with an error object and the driver goes on; only a failure outside any
// request (out of memory, a broken output stream) ends it, with a message and exit status 1.
int main() {
    try {
        return Run();
    } catch (const std::exception& error) {
        std::cerr << "abacor-script: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "abacor-script: unknown failure\n";
    }
    return 1;
}

// abacor-check: runs the entries of a project file as the full release's window runs them, with
// no window, and prints what the window would show: the log panel, the display lines and the
// error count of each entry. Made for people who write project files, and for scripts that check
// them. It can also write a drawing script's canvas, or graph mode's plot, as a PNG file, and
// read values off graph mode's functions: a table of values, and their zeros, extrema and
// intersections.
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "abacor/common/options.h"
#include "abacor/common/text.h"
#include "abacor/script/display_list.h"
#include "abacor/script/function_plot.h"
#include "abacor/script/graph_reading.h"
#include "abacor/script/message_catalogue.h"
#include "abacor/script/mode_list.h"
#include "abacor/script/project_file.h"
#include "abacor/script/project_warnings.h"
#include "abacor/script/raster_canvas.h"
#include "abacor/script/script_log.h"
#include "abacor/script/script_session.h"
#include "abacor/script/svg_canvas.h"
#include "abacor/script/tee_canvas.h"

namespace {

using nlohmann::json;

constexpr std::string_view kProgram = "abacor-check";

using abacor::OptionSpec;

// Every option, in the order the usage text lists them.
constexpr auto kOptions = std::to_array<OptionSpec>({
    {"entry", "NAME", "check only the entry with this caption or section name"},
    OptionSpec("value", "LINE=TEXT",
               "enter TEXT as the value of display line LINE, as the value dialog\n"
               "does, before the last run (repeatable; needs --entry)")
        .Repeatable(),
    {"log",
     "LIST",
     "the log categories shown besides Main, separated by commas:\n"
     "generic, alias, display, errors, all or none (default generic,errors)"},
    {"info", {}, "run the info screen instead of a project file"},
    {"json", {}, "print one JSON object a line for each entry"},
    {"list", {}, "only list the entries: caption, a tab and section, one a line"},
    {"warnings", {}, "also report the lines that silently do nothing, as FILE:LINE: warning"},
    {"strict", {}, "report them and make any warning an error (exit status 1)"},
    {"png", "OUT.png", "write the canvas of the checked drawing script (needs --entry)"},
    {"svg", "OUT.svg", "write the same drawing as SVG vector shapes"},
    {"scale", "N", "write the PNG N times larger, 1 to 8 (default 1)"},
    OptionSpec("plot", "F", "a function of x for graph mode's plot (up to 32, in slot order)")
        .Repeatable(),
    {"zoom", "TEXT", "the zoom box's text for the plot (default 1)"},
    {"table",
     "FROM:TO:STEP",
     "print the --plot functions' values as CSV, x from FROM to TO in steps\n"
     "of STEP (terms, as -1:1:1/4)"},
    {"points",
     "FROM:TO",
     "print the zeros, minima, maxima and intersections of the --plot\n"
     "functions with x from FROM to TO, one a line, sorted by x"},
    OptionSpec("help", {}, "show this help and exit").Letter('h'),
});

std::string Usage() {
    return "Usage: abacor-check [OPTION...] FILE\n"
           "       abacor-check [OPTION...] --info\n"
           "       abacor-check --plot F [--plot F...] [--zoom TEXT] --png OUT.png|--svg OUT.svg\n"
           "       abacor-check --plot F [--plot F...] --table FROM:TO:STEP|--points FROM:TO\n"
           "Loads and runs every project entry of the project file FILE (- for standard input) as\n"
           "the window does, and prints its log, its display lines and a summary line with its\n"
           "error count. Errors and warnings about a line also go to standard error as\n"
           "FILE:LINE: error: TEXT (<stdin> for standard input).\n"
           "\n" +
           abacor::OptionsHelp(kOptions) +
           "\n"
           "Exit status: 0 when no entry logged an error, 1 when one did (or, with --strict,\n"
           "a line was warned about), 2 when the file cannot be read, an output cannot be\n"
           "written or the command line is wrong.\n";
}

// A failure that ends the program with exit status 2 and its message.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A command line that asks for something impossible; the message ends with a pointer to --help.
struct UsageFailure : Failure {
    using Failure::Failure;
};

struct Options {
    std::string file;
    std::optional<std::string> entry;
    std::vector<std::pair<int, std::string>> values;
    abacor::LogCategoryFlags shown = {true, true, false, false, true};
    bool info = false;
    bool json = false;
    bool list = false;
    bool warnings = false;
    bool strict = false;
    std::optional<std::string> png;
    std::optional<std::string> svg;
    int scale = 1;
    std::vector<std::string> plots;
    std::string zoom = "1";
    // --table and --points as given, and what their terms gave.
    std::optional<std::string> table;
    std::optional<std::string> points;
    std::vector<double> tableRange;
    std::vector<double> pointsRange;
    bool help = false;
};

abacor::LogCategoryFlags ReadCategories(std::string_view list) {
    abacor::LogCategoryFlags shown = {true, false, false, false, false};
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (word == "generic") {
            shown[static_cast<std::size_t>(abacor::LogCategory::Generic)] = true;
        } else if (word == "alias") {
            shown[static_cast<std::size_t>(abacor::LogCategory::AliasSet)] = true;
        } else if (word == "display") {
            shown[static_cast<std::size_t>(abacor::LogCategory::Display)] = true;
        } else if (word == "errors") {
            shown[static_cast<std::size_t>(abacor::LogCategory::Errors)] = true;
        } else if (word == "all") {
            shown.fill(true);
        } else if (word != "none" && word != "main") {
            throw UsageFailure("unknown log category '" + std::string(word) +
                               "' (generic, alias, display, errors, all or none)");
        }
    }
    return shown;
}

// "LINE=TEXT" with LINE from 0 to 31, the display lines a value can be entered for.
std::pair<int, std::string> ReadValue(std::string_view text) {
    const std::size_t equals = text.find('=');
    int line = -1;
    const std::string_view number = text.substr(0, equals);
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), line);
    if (equals == std::string_view::npos || error != std::errc() ||
        end != number.data() + number.size() || line < 0 || line >= abacor::kNamedDisplayLines)
        throw UsageFailure("--value takes LINE=TEXT with a display line from 0 to 31, not '" +
                           std::string(text) + "'");
    const std::string value(text.substr(equals + 1));
    if (value.find_first_not_of(" \t") == std::string::npos)
        throw UsageFailure("--value " + std::string(number) + "= needs a value");
    return {line, value};
}

// A whole number from 1 to 8.
int ReadScale(std::string_view text) {
    int scale = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (error != std::errc() || end != text.data() + text.size() || scale < 1 || scale > 8)
        throw UsageFailure("--scale takes a whole number from 1 to 8, not '" + std::string(text) +
                           "'");
    return scale;
}

// The values of the terms of a --table or --points range, "FROM:TO:STEP" or "FROM:TO": each term
// evaluated by the engine, as the window's fields for x are.
std::vector<double> ReadRange(std::string_view option, std::string_view form,
                              std::string_view text) {
    std::vector<std::string_view> terms;
    for (std::string_view rest = text;;) {
        const std::size_t colon = rest.find(':');
        terms.push_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    const std::string given = "--" + std::string(option) + " " + std::string(text);
    const auto parts = static_cast<std::size_t>(std::ranges::count(form, ':') + 1);
    if (terms.size() != parts)
        throw UsageFailure("--" + std::string(option) + " takes " + std::string(form) +
                           ", terms separated by ':', not '" + std::string(text) + "'");
    std::vector<double> values;
    for (const std::string_view term : terms) {
        const std::optional<double> value = abacor::ValueOfXTerm(term);
        if (!value)
            throw UsageFailure(given + ": '" + std::string(term) +
                               "' has no value (it must be a term the engine gives a number for)");
        values.push_back(*value);
    }
    return values;
}

Options ReadOptions(std::span<char*> arguments) {
    const std::vector<std::string_view> words(arguments.begin() + 1, arguments.end());
    abacor::CommandLine line;
    try {
        line = abacor::ReadCommandLine(kOptions, words, abacor::DashWords::Options);
    } catch (const abacor::OptionsError& error) {
        throw UsageFailure(error.what());
    }
    Options options;
    if (line.operands.size() > 1) throw UsageFailure("only one project file can be checked");
    if (!line.operands.empty()) options.file = line.operands.front();
    for (const auto& [option, value] : line.options) {
        const std::string_view name = option->name;
        if (name == "help") {
            options.help = true;
        } else if (name == "entry") {
            options.entry = value;
        } else if (name == "value") {
            options.values.push_back(ReadValue(value));
        } else if (name == "log") {
            options.shown = ReadCategories(value);
        } else if (name == "info") {
            options.info = true;
        } else if (name == "json") {
            options.json = true;
        } else if (name == "list") {
            options.list = true;
        } else if (name == "warnings") {
            options.warnings = true;
        } else if (name == "strict") {
            options.warnings = true;
            options.strict = true;
        } else if (name == "png") {
            options.png = value;
        } else if (name == "svg") {
            options.svg = value;
        } else if (name == "scale") {
            options.scale = ReadScale(value);
        } else if (name == "plot") {
            options.plots.push_back(value);
            if (options.plots.size() > abacor::kGraphFunctionCount)
                throw UsageFailure("at most 32 --plot functions");
        } else if (name == "zoom") {
            options.zoom = value;
        } else if (name == "table") {
            options.table = value;
        } else if (name == "points") {
            options.points = value;
        }
    }
    if (options.help) return options;
    const bool plot = !options.plots.empty();
    if ((options.table || options.points) && !plot)
        throw UsageFailure(std::string(options.table ? "--table" : "--points") +
                           " reads values off the --plot functions: give at least one --plot F");
    if (options.table && options.points)
        throw UsageFailure("--table and --points print different things: give one of them");
    if (options.table) {
        options.tableRange = ReadRange("table", "FROM:TO:STEP", *options.table);
        std::string error;
        if (!abacor::GraphTable::Make(options.plots,
                                      options.tableRange[0],
                                      options.tableRange[1],
                                      options.tableRange[2],
                                      &error))
            throw UsageFailure("--table " + *options.table + ": " + error);
    }
    if (options.points) {
        options.pointsRange = ReadRange("points", "FROM:TO", *options.points);
        if (!(options.pointsRange[0] < options.pointsRange[1]))
            throw UsageFailure("--points " + *options.points + ": FROM must be less than TO");
    }
    if (plot && (!options.file.empty() || options.info))
        throw UsageFailure("--plot draws graph mode's plot and takes no project file or --info");
    if (plot && !options.png && !options.svg && !options.table && !options.points)
        throw UsageFailure(
            "--plot needs --png OUT.png or --svg OUT.svg, --table FROM:TO:STEP or --points "
            "FROM:TO");
    if (options.scale != 1 && !options.png) throw UsageFailure("--scale needs --png OUT.png");
    if (!plot && options.info && !options.file.empty())
        throw UsageFailure("--info takes no project file");
    if (!plot && !options.info && options.file.empty()) throw UsageFailure("no project file given");
    if (options.list && (plot || options.info || options.entry || !options.values.empty() ||
                         options.png || options.svg || options.warnings))
        throw UsageFailure(
            "--list lists the entries of a project file and takes no other option "
            "but --json");
    if (!options.values.empty() && !options.entry)
        throw UsageFailure("--value needs --entry: display lines belong to one entry");
    if ((options.png || options.svg) && !plot && options.info)
        throw UsageFailure(std::string(options.png ? "--png" : "--svg") +
                           " has nothing to write for --info: the info screen draws nothing");
    if ((options.png || options.svg) && !plot && !options.entry)
        throw UsageFailure(std::string(options.png ? "--png" : "--svg") +
                           " with a project file needs --entry: one canvas is written");
    return options;
}

// The canvas as an 8-bit RGB PNG file, each canvas pixel a square of `scale` x `scale` pixels.
void WritePng(const std::string& path, const abacor::RasterCanvas& canvas, int scale) {
    const auto size = static_cast<std::size_t>(abacor::kCanvasSize);
    const auto times = static_cast<std::size_t>(scale);
    std::vector<png_byte> rgb;
    rgb.reserve(size * size * times * times * 3);
    const std::span pixels(canvas.Pixels(), size * size);
    for (std::size_t row = 0; row < size; ++row) {
        const std::size_t rowStart = rgb.size();
        for (const std::uint32_t pixel : pixels.subspan(row * size, size)) {
            for (std::size_t copy = 0; copy < times; ++copy) {
                rgb.push_back(static_cast<png_byte>((pixel >> 16) & 0xff));
                rgb.push_back(static_cast<png_byte>((pixel >> 8) & 0xff));
                rgb.push_back(static_cast<png_byte>(pixel & 0xff));
            }
        }
        // The row's copies below it, copied within the vector once it has room for them.
        const std::size_t rowBytes = rgb.size() - rowStart;
        rgb.resize(rgb.size() + rowBytes * (times - 1));
        for (std::size_t copy = 1; copy < times; ++copy)
            std::copy_n(rgb.begin() + static_cast<std::ptrdiff_t>(rowStart),
                        rowBytes,
                        rgb.begin() + static_cast<std::ptrdiff_t>(rowStart + copy * rowBytes));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size * times);
    image.height = static_cast<png_uint_32>(size * times);
    image.format = PNG_FORMAT_RGB;
    const bool written =
        png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    const std::string message = image.message;
    png_image_free(&image);
    if (!written) throw Failure("cannot write " + path + ": " + message);
}

// What one checked entry showed.
struct Report {
    std::string caption;
    std::string section;
    bool found = true;
    std::vector<std::string> log;
    // Per log line, the project file line it is about; 0 for none.
    std::vector<int> logLines;
    std::vector<std::string> display;
    int errors = 0;
    std::string status;
    // With --warnings: those about the entry's line and its section's lines.
    std::optional<std::vector<abacor::ProjectWarning>> warnings;
};

// The log as the log panel shows it, a line for each entry of a shown category, and the project
// file line of each.
std::pair<std::vector<std::string>, std::vector<int>> ShownLog(
    const abacor::ScriptLog& log, const abacor::LogCategoryFlags& shown) {
    std::pair<std::vector<std::string>, std::vector<int>> lines;
    for (const abacor::LogEntry& entry : log.Entries()) {
        if (!shown[static_cast<std::size_t>(entry.category)]) continue;
        lines.first.push_back(entry.text);
        lines.second.push_back(entry.fileLine);
    }
    return lines;
}

// Messages about a line of the project file, written as compilers write theirs,
// "FILE:LINE: error: TEXT", so that an editor can jump to the line. One that two entries share
// (two entries of one section) is written once.
class Diagnostics {
public:
    explicit Diagnostics(std::string fileName) : m_fileName(std::move(fileName)) {}

    void Write(std::string_view severity, int line, std::string_view text) {
        if (!m_written.emplace(line, severity, text).second) return;
        std::cout.flush();
        std::cerr << m_fileName << ':' << line << ": " << severity << ": " << text << '\n';
    }

    // Every entry of the Errors category that names a line, shown in the log or not; its text
    // without the two blanks in front of it.
    void WriteErrors(const abacor::ScriptLog& log) {
        for (const abacor::LogEntry& entry : log.Entries()) {
            if (entry.category != abacor::LogCategory::Errors || entry.fileLine <= 0) continue;
            std::string_view text = entry.text;
            if (text.starts_with("  ")) text.remove_prefix(2);
            Write("error", entry.fileLine, text);
        }
    }

private:
    std::string m_fileName;
    std::set<std::tuple<int, std::string, std::string>> m_written;
};

// The drawing as SVG. The file is written whole or not at all: a failure names the system's
// reason.
void WriteSvg(const std::string& path, const abacor::SvgCanvas& canvas) {
    const std::string svg = canvas.Svg();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw Failure("cannot write " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(svg.data(), 1, svg.size(), file) == svg.size();
    const int error = errno;
    if (std::fclose(file) != 0 || !written)
        throw Failure("cannot write " + path + ": " + std::strerror(written ? errno : error));
}

// The pictures a check draws: the canvas's pixels and its shapes.
struct Pictures {
    abacor::RasterCanvas pixels;
    abacor::SvgCanvas shapes;
    abacor::TeeCanvas canvas{pixels, shapes};

    void Write(const Options& options) const {
        if (options.png) WritePng(*options.png, pixels, options.scale);
        if (options.svg) WriteSvg(*options.svg, shapes);
    }
};

// A picture asked for of an entry that draws nothing is still written, a white canvas; this
// says why it is white.
void SayNothingDrawn(const std::string& caption, bool drawingScript, const Options& options) {
    std::string written = options.png ? *options.png : *options.svg;
    if (options.png && options.svg) written += " and " + *options.svg;
    std::cout.flush();
    std::cerr << kProgram << ": entry '" << caption << "' "
              << (drawingScript ? "draws nothing: its drawing lines drew no shape"
                                : "draws nothing: it has no drawing lines")
              << ", so " << written << (options.png && options.svg ? " show" : " shows")
              << " a white canvas\n";
}

// One window's worth of script state: the canvas, the list and the session drawing into them.
struct Window {
    Pictures pictures;
    abacor::ItemDisplayList list;
    abacor::ScriptSession session{pictures.canvas, list};

    explicit Window(const abacor::LogCategoryFlags& shown) {
        for (int category = 1; category < static_cast<int>(abacor::kLogCategoryCount); ++category)
            session.ShowLogCategory(category, shown[static_cast<std::size_t>(category)]);
    }

    Report Show(std::string caption, std::string section) const {
        abacor::ScriptSnapshot state = session.Snapshot();
        auto [log, logLines] = ShownLog(session.Log(), state.categoryShown);
        return {std::move(caption),
                std::move(section),
                true,
                std::move(log),
                std::move(logLines),
                list.Items(),
                state.errorCount,
                std::move(state.statusCaption),
                {}};
    }
};

// The file line of each log line for JSON: a number, or null for a line about no file line.
json LineNumbers(const std::vector<int>& lines) {
    json numbers = json::array();
    for (const int line : lines) numbers.push_back(line > 0 ? json(line) : json(nullptr));
    return numbers;
}

void Print(const Report& report, bool asJson) {
    if (asJson) {
        json object = {{"entry", report.caption},
                       {"section", report.section},
                       {"found", report.found},
                       {"log", report.log},
                       {"logLines", LineNumbers(report.logLines)},
                       {"display", report.display},
                       {"errors", report.errors},
                       {"status", report.status}};
        if (report.warnings) {
            json warnings = json::array();
            for (const abacor::ProjectWarning& warning : *report.warnings)
                warnings.push_back({{"line", warning.fileLine}, {"text", warning.text}});
            object["warnings"] = std::move(warnings);
        }
        std::cout << object.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        return;
    }
    std::cout << "== " << report.caption;
    if (!report.section.empty()) std::cout << " [" << report.section << "]";
    std::cout << '\n';
    if (!report.found) {
        std::cout << report.caption << ": section [" << report.section
                  << "] is missing from the project file\n";
        return;
    }
    for (const std::string& line : report.log) std::cout << line << '\n';
    if (!report.display.empty()) std::cout << "-- display lines\n";
    for (const std::string& line : report.display) std::cout << line << '\n';
    std::cout << report.caption << ": " << report.errors << " error(s)\n";
}

// The warnings about an entry: those about its line of the "Projects" section and those about
// the lines of the section it chooses.
std::vector<abacor::ProjectWarning> EntryWarnings(const abacor::ProjectAnalysis& analysis,
                                                  const std::string& file,
                                                  const std::string& section, int entryLine) {
    const std::optional<abacor::LineReader> header = abacor::FindSection(file, section);
    const int sectionLine = header ? header->LineNumber() : 0;
    std::vector<abacor::ProjectWarning> warnings;
    for (const abacor::ProjectWarning& warning : analysis.warnings)
        if (warning.fileLine == entryLine ||
            (sectionLine > 0 && warning.sectionLine == sectionLine))
            warnings.push_back(warning);
    return warnings;
}

void EnterValues(abacor::ScriptSession& session, abacor::ItemDisplayList& list,
                 const Options& options) {
    for (const auto& [line, value] : options.values) {
        if (!session.IsBound(line))
            throw Failure("display line " + std::to_string(line) +
                          " is not bound to a variable in entry '" + *options.entry + "'");
        // The dialog edits the selected line.
        list.Select(line);
        session.EditValue(line, value);
    }
}

int CheckInfo(const Options& options) {
    Window window(options.shown);
    window.session.SwitchMode(
        {abacor::ModeEntry::Type::Info, abacor::ModeKind::Script, {}}, {}, abacor::GuiVersion{});
    const Report report = window.Show("Info", {});
    Print(report, options.json);
    window.pictures.Write(options);
    return report.errors > 0 ? 1 : 0;
}

// The table of values as CSV: a header of x and the functions' texts, then a line for each x.
void PrintTable(const Options& options) {
    const std::optional<abacor::GraphTable> table = abacor::GraphTable::Make(
        options.plots, options.tableRange[0], options.tableRange[1], options.tableRange[2]);
    std::vector<std::string> header = {"x"};
    header.insert(header.end(), table->Headers().begin(), table->Headers().end());
    std::cout << abacor::CsvLine(header) << '\n';
    for (std::size_t row = 0; row < table->RowCount(); ++row)
        std::cout << abacor::CsvLine(table->Row(row)) << '\n';
}

void PrintPoints(const Options& options) {
    for (const abacor::GraphPoint& point :
         abacor::FindGraphPoints(options.plots, options.pointsRange[0], options.pointsRange[1]))
        std::cout << abacor::PointLine(point, options.plots) << '\n';
}

int CheckPlot(const Options& options) {
    if (options.png || options.svg) {
        const std::optional<float> zoom = abacor::ZoomFactorOfText(options.zoom);
        if (!zoom) throw Failure("--zoom '" + options.zoom + "' is no zoom factor");
        Pictures pictures;
        abacor::PlotGraphFunctions(options.plots, *zoom, pictures.canvas);
        pictures.Write(options);
    }
    if (options.table) PrintTable(options);
    if (options.points) PrintPoints(options);
    return 0;
}

// The project file checked: the file named on the command line, or, for "-", standard input kept
// in a temporary file for as long as the check runs (the core reads the file again for every
// entry). Messages name standard input "<stdin>", as compilers do.
class ProjectSource {
public:
    explicit ProjectSource(const std::string& file) : m_path(file), m_name(file) {
        if (file != "-") return;
        m_name = "<stdin>";
        const std::string bytes{std::istreambuf_iterator<char>(std::cin),
                                std::istreambuf_iterator<char>()};
        if (std::cin.bad()) throw Failure("cannot read standard input");
        std::string pattern =
            (std::filesystem::temp_directory_path() / "abacor-check-XXXXXX.abk").string();
        const int descriptor = ::mkstemps(pattern.data(), 4);
        if (descriptor < 0)
            throw Failure("cannot keep standard input in a temporary file: " +
                          std::string(std::strerror(errno)));
        m_path = pattern;
        m_temporary = true;
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t count =
                ::write(descriptor, bytes.data() + written, bytes.size() - written);
            if (count <= 0) break;
            written += static_cast<std::size_t>(count);
        }
        ::close(descriptor);
        if (written < bytes.size()) throw Failure("cannot keep standard input in a temporary file");
    }
    ~ProjectSource() {
        if (m_temporary) ::unlink(m_path.c_str());
    }
    ProjectSource(const ProjectSource&) = delete;
    ProjectSource& operator=(const ProjectSource&) = delete;

    // The file the core reads.
    const std::string& Path() const { return m_path; }
    // The file as messages name it.
    const std::string& Name() const { return m_name; }

private:
    std::string m_path;
    std::string m_name;
    bool m_temporary = false;
};

// The entries of the project file, after making sure it is one: the core reads a file it cannot
// open as one without entries, and here that is worth saying.
abacor::ModeList ReadEntries(const ProjectSource& source) {
    const std::string& name = source.Name();
    std::error_code ignored;
    if (std::filesystem::is_directory(source.Path(), ignored))
        throw Failure("cannot read the project file " + name + ": it is a folder");
    if (const std::string problem = abacor::FileReadProblem(source.Path()); !problem.empty())
        throw Failure("cannot read the project file " + name + ": " + problem);
    std::ifstream stream(source.Path(), std::ios::binary);
    if (!stream) throw Failure("cannot read the project file " + name);
    // A project file is text: a NUL byte means some other file was given.
    const std::string bytes{std::istreambuf_iterator<char>(stream),
                            std::istreambuf_iterator<char>()};
    if (stream.bad()) throw Failure("cannot read the project file " + name);
    if (bytes.find('\0') != std::string::npos)
        throw Failure(name + " is no project file: it holds binary data");
    abacor::ModeList modes(abacor::ReadProjectList(source.Path()));
    if (modes.ProjectCount() == 0) throw Failure(name + " has no [Projects] section with entries");
    return modes;
}

// The entries as the "Projects" section lists them, caption and section, separators left out.
int ListEntries(const Options& options) {
    const ProjectSource source(options.file);
    ReadEntries(source);
    const std::vector<abacor::ProjectEntry> entries = abacor::ReadProjectList(source.Path());
    const abacor::ProjectAnalysis analysis = abacor::AnalyseProject(source.Path());
    // The last entry is the closing separator, which is no line of the file.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const abacor::ProjectEntry& entry = entries[i];
        if (entry.caption == abacor::SeparatorText() && entry.section.empty()) continue;
        if (options.json) {
            json object = {{"entry", entry.caption}, {"section", entry.section}};
            if (i < analysis.entryLines.size()) object["line"] = analysis.entryLines[i];
            std::cout << object.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        } else {
            std::cout << entry.caption << '\t' << entry.section << '\n';
        }
    }
    return 0;
}

// The entries that run a section, one a line, for a message: caption and section.
std::string EntryList(const abacor::ModeList& modes) {
    const std::vector<std::string> captions = modes.Captions();
    std::string list;
    for (int i = 0; i < modes.ProjectCount(); ++i) {
        const int index = abacor::ModeList::kFirstProjectIndex + i;
        const abacor::ModeEntry entry = modes.At(index);
        if (entry.type != abacor::ModeEntry::Type::Project) continue;
        list += "\n  " + captions[static_cast<std::size_t>(index)] + " [" + entry.section + "]";
    }
    return list;
}

int CheckFile(const Options& options) {
    const ProjectSource source(options.file);
    const abacor::ModeList modes = ReadEntries(source);
    const std::string& file = source.Path();
    const std::vector<std::string> captions = modes.Captions();
    Diagnostics diagnostics(source.Name());
    const abacor::ProjectAnalysis analysis = abacor::AnalyseProject(file);
    // The warnings of the entries checked, each once, in the order of their lines.
    std::set<std::pair<int, std::string>> warned;
    bool chosen = false;
    bool failed = false;
    for (int i = 0; i < modes.ProjectCount(); ++i) {
        const int index = abacor::ModeList::kFirstProjectIndex + i;
        const abacor::ModeEntry entry = modes.At(index);
        if (entry.type != abacor::ModeEntry::Type::Project) continue;
        const std::string& caption = captions[static_cast<std::size_t>(index)];
        if (options.entry && *options.entry != caption &&
            abacor::AsciiUpper(abacor::TrimBlanks(*options.entry)) !=
                abacor::AsciiUpper(abacor::TrimBlanks(entry.section)))
            continue;
        chosen = true;
        std::optional<std::vector<abacor::ProjectWarning>> warnings;
        if (options.warnings) {
            const auto line = static_cast<std::size_t>(i);
            warnings =
                EntryWarnings(analysis,
                              file,
                              entry.section,
                              line < analysis.entryLines.size() ? analysis.entryLines[line] : 0);
            for (const abacor::ProjectWarning& warning : *warnings)
                warned.emplace(warning.fileLine, warning.text);
        }
        Window window(options.shown);
        const auto kind = window.session.SwitchMode(entry, file, abacor::GuiVersion{});
        if (!kind) {
            // The window's own words for it, at the entry's line in the "Projects" section.
            const auto line = static_cast<std::size_t>(i);
            if (line < analysis.entryLines.size())
                diagnostics.Write(
                    "error",
                    analysis.entryLines[line],
                    abacor::FillMarker(abacor::MessageText(abacor::MessageId::SectionMissing),
                                       "$",
                                       entry.section));
            Report missing{caption, entry.section, false, {}, {}, {}, 1, {}, std::move(warnings)};
            Print(missing, options.json);
            failed = true;
        } else {
            EnterValues(window.session, window.list, options);
            diagnostics.WriteErrors(window.session.Log());
            Report report = window.Show(caption, entry.section);
            report.warnings = std::move(warnings);
            Print(report, options.json);
            failed = failed || report.errors > 0;
            window.pictures.Write(options);
            if ((options.png || options.svg) && window.pictures.shapes.ShapeCount() == 0)
                SayNothingDrawn(caption, window.session.Snapshot().usesGraphics, options);
        }
        // One entry of that name is all --entry checks, as one choice in the list.
        if (options.entry) break;
    }
    if (options.entry && !chosen)
        throw Failure("no project entry '" + *options.entry + "' in " + source.Name() +
                      "; the entries it runs are:" + EntryList(modes));
    if (options.warnings) {
        // Without --entry, the warnings about no entry's lines too: sections no entry uses.
        if (!options.entry)
            for (const abacor::ProjectWarning& warning : analysis.warnings)
                warned.emplace(warning.fileLine, warning.text);
        for (const auto& [line, text] : warned) diagnostics.Write("warning", line, text);
        if (options.strict && !warned.empty()) failed = true;
    }
    return failed ? 1 : 0;
}

int Run(std::span<char*> arguments) {
    const Options options = ReadOptions(arguments);
    if (options.help) {
        std::cout << Usage();
        return 0;
    }
    if (!options.plots.empty()) return CheckPlot(options);
    if (options.info) return CheckInfo(options);
    if (options.list) return ListEntries(options);
    return CheckFile(options);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const int status = Run(std::span(argv, static_cast<std::size_t>(argc)));
        std::cout.flush();
        if (!std::cout) {
            std::cerr << kProgram << ": cannot write the report\n";
            return 2;
        }
        return status;
    } catch (const UsageFailure& failure) {
        std::cout.flush();
        std::cerr << kProgram << ": " << failure.what() << "\nTry 'abacor-check --help'.\n";
    } catch (const Failure& failure) {
        std::cout.flush();
        std::cerr << kProgram << ": " << failure.what() << '\n';
    } catch (const std::exception& error) {
        std::cout.flush();
        std::cerr << kProgram << ": " << error.what() << '\n';
    }
    return 2;
}

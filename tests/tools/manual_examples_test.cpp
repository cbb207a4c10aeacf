// Runs every example of the manual page abacor3.abk(5) through abacor-check, so that the page
// shows only what the program does. The page marks each .EX block with a comment line right
// before it (the top of the page describes the markers): a project file with the number of
// errors its entry logs, and the display lines, log lines or entries that the page shows for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "run_program.h"

namespace {

// A page the test cannot read: an example without a marker, a marker without an example, a
// roff escape the reader does not know. Any of them fails the test instead of going unchecked.
struct PageFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Where(int line) {
    return "page line " + std::to_string(line);
}

// The escapes a block may use, by name: \(aq, \[aq] and so on.
const std::map<std::string, std::string, std::less<>> kNamedCharacters = {
    {"aq", "'"}, {"dq", "\""}, {"ga", "`"}, {"ha", "^"}, {"ti", "~"}, {"rs", "\\"}, {"mi", "-"}};

// A line of an .EX block as the reader of the page sees it.
std::string Unescape(std::string_view line, int lineNumber) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        if (++i == line.size()) throw PageFault(Where(lineNumber) + ": a line ends in \\");
        const char escape = line[i];
        std::string_view name;
        switch (escape) {
        case '-': text += '-'; break;
        case 'e':
        case '\\': text += '\\'; break;
        case ' ':
        case '~':
        case '0': text += ' '; break;
        case '&':
        case '|':
        case '^': break;
        case 'f':  // a change of font shows nothing
            if (i + 1 == line.size() ||
                std::string_view("BIRP").find(line[i + 1]) == std::string_view::npos)
                throw PageFault(Where(lineNumber) + ": unknown font escape");
            ++i;
            break;
        case '(': name = line.substr(i + 1, 2); break;
        case '[': name = line.substr(i + 1, line.find(']', i) - i - 1); break;
        default:
            throw PageFault(Where(lineNumber) + ": unknown escape \\" + std::string(1, escape));
        }
        if (escape == '(' || escape == '[') {
            const auto found = kNamedCharacters.find(name);
            if (found == kNamedCharacters.end())
                throw PageFault(Where(lineNumber) + ": unknown character \\" +
                                std::string(1, escape) + std::string(name));
            text += found->second;
            i += name.size() + (escape == '[' ? 1 : 0);
        }
    }
    return text;
}

enum class Kind { Example, Display, Log, Entries };

// One marker and the block it marks.
struct Marker {
    Kind kind = Kind::Example;
    std::string name;                 // the example it is or belongs to
    int line = 0;                     // where in the page the marker stands
    std::vector<std::string> block;   // the block's lines, unescaped
    int errors = -1;                  // example: the errors its entry logs
    std::string entry;                // example: the entry to run, by caption or section
    std::string categories = "all";   // log: the categories shown
    bool whole = false;               // log: the block is the whole log
    std::vector<std::string> values;  // display and log: LINE=TEXT entered before
};

// Test names and failures name a marker by its example and its place in the page.
void PrintTo(const Marker& marker, std::ostream* out) {
    *out << marker.name << " on page line " << marker.line;
}

const std::map<std::string, Kind, std::less<>> kKinds = {{"example:", Kind::Example},
                                                         {"display:", Kind::Display},
                                                         {"log:", Kind::Log},
                                                         {"entries:", Kind::Entries}};

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// The marker a comment line holds, if it is one: `.\" KIND: NAME OPTION...`.
std::optional<Marker> ReadMarker(std::string_view line, int lineNumber) {
    constexpr std::string_view kComment = ".\\\" ";
    if (!line.starts_with(kComment)) return std::nullopt;
    const std::vector<std::string> words = Words(line.substr(kComment.size()));
    if (words.empty() || line[kComment.size()] == ' ') return std::nullopt;
    const auto kind = kKinds.find(words[0]);
    if (kind == kKinds.end()) return std::nullopt;
    if (words.size() < 2) throw PageFault(Where(lineNumber) + ": a marker without a name");
    Marker marker;
    marker.kind = kind->second;
    marker.name = words[1];
    marker.line = lineNumber;
    std::size_t next = 2;
    if (marker.kind == Kind::Log) {
        if (words.size() < 3)
            throw PageFault(Where(lineNumber) + ": a log marker needs categories");
        marker.categories = words[2];
        next = 3;
    }
    for (; next < words.size(); ++next) {
        const std::string& option = words[next];
        if (marker.kind == Kind::Example && option.starts_with("errors=")) {
            marker.errors = std::stoi(option.substr(7));
        } else if (marker.kind == Kind::Example && option.starts_with("entry=")) {
            marker.entry = option.substr(6);
        } else if ((marker.kind == Kind::Display || marker.kind == Kind::Log) &&
                   option.starts_with("value=")) {
            marker.values.push_back(option.substr(6));
        } else if (marker.kind == Kind::Log && option == "whole") {
            marker.whole = true;
        } else {
            throw PageFault(Where(lineNumber) + ": unknown marker option " + option);
        }
    }
    if (marker.kind == Kind::Example && marker.errors < 0)
        throw PageFault(Where(lineNumber) + ": an example marker needs errors=N");
    return marker;
}

// Every marker of the page with its block. Each .EX block has a marker before it, with no text
// between them, and each marker but an example's names an example above it.
std::vector<Marker> ReadMarkers(const std::string& page) {
    std::vector<Marker> markers;
    std::vector<std::string> examples;
    std::optional<Marker> pending;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(page.substr(start, end - start));
    if (start < page.size()) lines.push_back(page.substr(start));

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        if (std::optional<Marker> marker = ReadMarker(line, lineNumber)) {
            if (pending) throw PageFault(Where(pending->line) + ": a marker without a block");
            pending = std::move(marker);
            continue;
        }
        if (line != ".EX") {
            // Requests such as .PP or .RS may stand between a marker and its block; text may not.
            if (pending && !line.starts_with('.'))
                throw PageFault(Where(lineNumber) + ": text between a marker and its block");
            continue;
        }
        if (!pending) throw PageFault(Where(lineNumber) + ": an example without a marker");
        for (++i; i < lines.size() && lines[i] != ".EE"; ++i) {
            const std::string& text = lines[i];
            if (text.starts_with(".\\\"")) continue;
            if (text.starts_with('.') || text.starts_with('\''))
                throw PageFault(Where(static_cast<int>(i) + 1) + ": a request inside a block");
            pending->block.push_back(Unescape(text, static_cast<int>(i) + 1));
        }
        if (i == lines.size()) throw PageFault(Where(lineNumber) + ": a block without .EE");
        if (pending->kind == Kind::Example) {
            examples.push_back(pending->name);
        } else if (std::ranges::find(examples, pending->name) == examples.end()) {
            throw PageFault(Where(pending->line) + ": no example " + pending->name + " above");
        }
        markers.push_back(std::move(*pending));
        pending.reset();
    }
    if (pending) throw PageFault(Where(pending->line) + ": a marker without a block");
    return markers;
}

std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string Upper(std::string text) {
    std::ranges::transform(
        text, text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// An example's block as a project file, and the entry abacor-check runs.
struct ProjectFile {
    std::string text;
    std::string entry;
};

ProjectFile MakeProjectFile(const Marker& example) {
    std::string body;
    for (const std::string& line : example.block) body += line + "\n";
    const auto projects = std::ranges::find_if(example.block, [](const std::string& line) {
        return Upper(Trimmed(line)) == "[PROJECTS]";
    });
    if (projects != example.block.end()) {
        if (example.entry.empty())
            throw PageFault(Where(example.line) + ": a project file needs entry=ENTRY");
        return {body, example.entry};
    }
    const auto header = std::ranges::find_if(example.block, [](const std::string& line) {
        const std::string trimmed = Trimmed(line);
        return trimmed.starts_with('[') && trimmed.ends_with(']');
    });
    if (header == example.block.end())
        throw PageFault(Where(example.line) + ": an example without a section");
    const std::string trimmed = Trimmed(*header);
    const std::string section = trimmed.substr(1, trimmed.size() - 2);
    return {"[Projects]\nExample=" + section + "\n" + body,
            example.entry.empty() ? section : example.entry};
}

// What abacor-check printed for the entries it ran.
struct Report {
    int status = -1;
    std::vector<std::string> headings;  // "caption [section]" of each entry
    bool found = true;                  // the (last) entry's section is in the file
    std::vector<std::string> log;
    std::vector<std::string> display;
    int errors = -1;
    std::string out;
};

// Reads the report of abacor-check: for each entry a heading "== caption [section]", its log,
// "-- display lines" and the display lines when there are any, and "caption: N error(s)" (or a
// line saying the section is missing). Log lines never begin with "-- " or "== "; for the one
// entry the checks run, the last line is its summary.
Report RunCheck(const std::vector<std::string>& arguments) {
    const ProgramRun run = RunProgram(ABACOR_CHECK, arguments);
    Report report;
    report.status = run.status;
    report.out = run.out + run.err;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(run.out.substr(start, end - start));
    std::vector<std::string>* section = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with("== ")) {
            report.headings.push_back(line.substr(3));
            report.log.clear();
            report.display.clear();
            section = &report.log;
        } else if (section == &report.log && line == "-- display lines") {
            section = &report.display;
        } else if (i + 1 == lines.size() || lines[i + 1].starts_with("== ")) {
            constexpr std::string_view kErrors = " error(s)";
            const std::size_t colon = line.rfind(": ");
            report.found = line.ends_with(kErrors) && colon != std::string::npos;
            report.errors = report.found ? std::stoi(line.substr(colon + 2)) : -1;
        } else if (section) {
            section->push_back(line);
        }
    }
    return report;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "  |" + line + "\n";
    return text;
}

// Whether `part` stands in `whole` as a run of lines, one after the other.
bool HoldsRun(const std::vector<std::string>& whole, const std::vector<std::string>& part) {
    return std::search(whole.begin(), whole.end(), part.begin(), part.end()) != whole.end() ||
           part.empty();
}

// What the program does differently from what the marker says; empty when they agree.
std::vector<std::string> Mismatches(const Marker& marker, const Marker& example,
                                    const TempFolder& folder) {
    const ProjectFile project = MakeProjectFile(example);
    const std::string file = folder.Write(example.name + ".abk", project.text);
    const std::string place = Where(marker.line) + " (" + example.name + "): ";
    std::vector<std::string> arguments;
    if (marker.kind != Kind::Entries) arguments = {"--entry", project.entry};
    arguments.insert(arguments.end(), {"--log", marker.categories});
    for (const std::string& value : marker.values)
        arguments.insert(arguments.end(), {"--value", value});
    arguments.push_back(file);
    const Report report = RunCheck(arguments);

    std::vector<std::string> mismatches;
    if (marker.kind == Kind::Entries) {
        if (report.headings != marker.block)
            mismatches.push_back(place + "the page shows the entries\n" + Joined(marker.block) +
                                 "abacor-check runs\n" + Joined(report.headings));
        return mismatches;
    }
    if (report.headings.size() != 1 || !report.found) {
        mismatches.push_back(place + "the entry " + project.entry + " does not load:\n" +
                             report.out);
        return mismatches;
    }
    switch (marker.kind) {
    case Kind::Example:
        if (report.errors != marker.errors)
            mismatches.push_back(place + "the page says " + std::to_string(marker.errors) +
                                 " errors, abacor-check counts " + std::to_string(report.errors));
        if (report.status != (marker.errors > 0 ? 1 : 0))
            mismatches.push_back(place + "abacor-check ends with status " +
                                 std::to_string(report.status));
        break;
    case Kind::Display:
        if (report.display != marker.block)
            mismatches.push_back(place + "the page shows the display lines\n" +
                                 Joined(marker.block) + "abacor-check shows\n" +
                                 Joined(report.display));
        break;
    case Kind::Log:
        if (marker.whole ? report.log != marker.block : !HoldsRun(report.log, marker.block))
            mismatches.push_back(place + "the page shows the log lines\n" + Joined(marker.block) +
                                 "abacor-check logs (--log " + marker.categories + ")\n" +
                                 Joined(report.log));
        break;
    case Kind::Entries: break;
    }
    return mismatches;
}

std::string ReadPage() {
    std::string page = ReadWholeFile(ABACOR_MANUAL_PAGE);
    if (page.empty()) throw PageFault(std::string("cannot read ") + ABACOR_MANUAL_PAGE);
    return page;
}

// The page's markers for the parameterised test; a page that cannot be read gives none, and
// the test below names the fault.
std::vector<Marker> PageMarkers() {
    try {
        return ReadMarkers(ReadPage());
    } catch (const PageFault&) {
        return {};
    }
}

const Marker& ExampleOf(const std::vector<Marker>& markers, const Marker& marker) {
    return *std::ranges::find_if(markers, [&](const Marker& candidate) {
        return candidate.kind == Kind::Example && candidate.name == marker.name;
    });
}

TEST(ManualPage, EveryBlockIsAMarkedExampleTheTestCanRead) {
    std::vector<Marker> markers;
    ASSERT_NO_THROW(markers = ReadMarkers(ReadPage()));
    EXPECT_TRUE(std::ranges::any_of(
        markers, [](const Marker& marker) { return marker.kind == Kind::Example; }));
}

class ManualExample : public ::testing::TestWithParam<Marker> {};

TEST_P(ManualExample, ShowsWhatAbacorCheckDoes) {
    static const std::vector<Marker> markers = PageMarkers();
    const TempFolder folder;
    const std::vector<std::string> mismatches =
        Mismatches(GetParam(), ExampleOf(markers, GetParam()), folder);
    for (const std::string& mismatch : mismatches) ADD_FAILURE() << mismatch;
}

std::string TestName(const ::testing::TestParamInfo<Marker>& info) {
    static const std::map<Kind, std::string> kNames = {{Kind::Example, "example"},
                                                       {Kind::Display, "display"},
                                                       {Kind::Log, "log"},
                                                       {Kind::Entries, "entries"}};
    std::string name = info.param.name + "_" + kNames.at(info.param.kind) + "_line" +
                       std::to_string(info.param.line);
    std::ranges::replace_if(
        name, [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Page, ManualExample, ::testing::ValuesIn(PageMarkers()), TestName);

// The reader and the checks on a small page of their own: what they take from roff, what they
// refuse, and that a page showing what the program does not do fails.
constexpr std::string_view kSmallPage = R"(.TH X 5
.\" - example: not a marker, a comment
.PP
.\" example: sum errors=0
.RS
.EX
[SUM]
ALIAS a
SET \(aqa\(aq!=2\-3
DISPLAY ,\(aqa\(aq,a,!$ \e\fBunits\fR
.EE
.RE
.\" display: sum
.EX
(a              : \-1 \ebunits)
.EE
.\" display: sum
.EX
(a              : \-1 \eunits)
.EE
.\" log: sum alias
.EX
\&  Set \(aqa\(aq (var 0) to \-1
.EE
.\" log: sum alias
.EX
\&  Set \(aqa\(aq (var 0) to 1
.EE
.\" log: sum none whole
.EX
Loading script "SUM"
\&  Script loaded
\&
Executing script
\&  Script executed
.EE
.\" example: wrong errors=1
.EX
[WRONG]
DISPLAY ,,no error here
.EE
)";

TEST(ManualExampleReader, ReadsBlocksAsTheReaderSeesThem) {
    const std::vector<Marker> markers = ReadMarkers(std::string(kSmallPage));
    ASSERT_EQ(markers.size(), 7u);
    EXPECT_EQ(markers[0].kind, Kind::Example);
    EXPECT_EQ(markers[0].block,
              (std::vector<std::string>{
                  "[SUM]", "ALIAS a", "SET 'a'!=2-3", "DISPLAY ,'a',a,!$ \\units"}));
    EXPECT_EQ(markers[1].block, std::vector<std::string>{"(a              : -1 \\bunits)"});
    EXPECT_EQ(markers[3].categories, "alias");
    EXPECT_EQ(markers[5].block[2], "");
    EXPECT_TRUE(markers[5].whole);
    EXPECT_EQ(Unescape(R"(\(dq\[aq]\(ha\(ti\ \~\0\|\^x)", 1), "\"'^~   x");
}

TEST(ManualExampleReader, FailsWhereThePageDiffersFromTheProgram) {
    const std::vector<Marker> markers = ReadMarkers(std::string(kSmallPage));
    const TempFolder folder;
    // The display that shows a wrong text, the log line the program does not write, and the
    // error count of an entry without errors differ; the others agree.
    const std::vector<bool> differs = {false, true, false, false, true, false, true};
    ASSERT_EQ(markers.size(), differs.size());
    for (std::size_t i = 0; i < markers.size(); ++i)
        EXPECT_EQ(!Mismatches(markers[i], ExampleOf(markers, markers[i]), folder).empty(),
                  differs[i])
            << "marker on " << Where(markers[i].line);
}

TEST(ManualExampleReader, RefusesWhatItCannotCheck) {
    const std::vector<std::pair<std::string, std::string>> pages = {
        {".EX\nDISPLAY ,,x\n.EE\n", "an example without a marker"},
        {".\\\" example: a errors=0\n.PP\n", "a marker without a block"},
        {".\\\" example: a errors=0\nsome text\n.EX\n[A]\n.EE\n", "text between"},
        {".\\\" example: a\n.EX\n[A]\n.EE\n", "needs errors=N"},
        {".\\\" display: b\n.EX\nx\n.EE\n", "no example b above"},
        {".\\\" example: a errors=0\n.EX\n[A]\n.B x\n.EE\n", "a request inside a block"},
        {".\\\" example: a errors=0\n.EX\n\\*(Tm\n.EE\n", "unknown escape"},
        {".\\\" example: a errors=0\n.EX\n\\(co\n.EE\n", "unknown character"},
        {".\\\" log: a\n.EX\nx\n.EE\n", "needs categories"},
        {".\\\" example: a errors=0 loud\n.EX\n[A]\n.EE\n", "unknown marker option"},
    };
    for (const auto& [page, fault] : pages) {
        try {
            ReadMarkers(page);
            ADD_FAILURE() << "no fault found in: " << page;
        } catch (const PageFault& error) {
            EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << error.what();
        }
    }
}

}  // namespace

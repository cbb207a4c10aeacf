// Runs the abacor-check program on small project files: the report of each entry, the exit
// statuses, the options that choose what runs and what is shown, and its answers to bad input.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_program.h"
#include "usage_text.h"

namespace {

using nlohmann::json;

// Every test goes through this helper and runs the checker with no standard input; the tests that
// feed the program text on standard input call RunProgram directly with a third argument instead.
ProgramRun Check(const std::vector<std::string>& arguments) {
    return RunProgram(ABACOR_CHECK, arguments);
}

// Members are initialised in declaration order, so folder exists before file and clean are written
// into it; each test gets its own fresh folder and both project files.
class AbacorCheck : public ::testing::Test {
protected:
    // Holds every file the tests write, including the pictures that later tests read back.
    TempFolder folder;
    // One entry with a load error and a drawing, one that does nothing, a separator, one clean
    // entry with two bound lines.
    std::string file = folder.Write(
        "p.abk",
        "[Projects]\r\nCircles=CIRCLES\r\nNothing\r\n-\r\nSum=SUM\r\n\r\n"
        "[CIRCLES]\r\n"
        "ALIAS radius\r\nDEBUG\r\nSET 'radius'!=5\r\nDISPLAY 0,'radius',Radius,!$ cm\r\n"
        "PIXEL 1,1,16\r\nOops\r\n"
        "[SUM]\r\n"
        "ALIAS a, b\r\nSET 'b'!='a'*10\r\nDISPLAY 0,'a',a,!$\r\nDISPLAY 1,'b',b,!$\r\n");
    std::string clean = folder.Write(
        "clean.abk", "[Projects]\nSum=SUM\n[SUM]\nSET var(0)!=1+2\nDISPLAY 0,var(0),x,!$\n");
};

// The expected text report of the Circles entry: its caption and section, the load log, the run
// log, the display lines and an error count. Oops is the only error, so the count is 1. The PIXEL
// line is not among the errors; --warnings reports it as a warning about its colour.
constexpr const char* kCircles =
    "== Circles [CIRCLES]\n"
    "Loading script \"CIRCLES\"\n"
    "  Unknown command: Oops\n"
    "  5 script lines\n"
    "  Script can be debugged\n"
    "  Script loaded\n"
    "\n"
    "Executing script\n"
    "  Resetting variables\n"
    "  Script executed\n"
    "-- display lines\n"
    "(Radius         : 5 cm)\n"
    "Circles: 1 error(s)\n";

constexpr const char* kSum =
    "== Sum [SUM]\n"
    "Loading script \"SUM\"\n"
    "  5 script lines\n"
    "  Script loaded\n"
    "\n"
    "Executing script\n"
    "  Resetting variables\n"
    "  Script executed\n"
    "-- display lines\n"
    "(a              : ?\?\?)\n"
    "(b              : ?\?\?)\n"
    "Sum: 0 error(s)\n";

// Entries are reported in file order. Nothing (an entry with no section) and the separator produce
// no report. Circles's single error is enough to make the status 1.
TEST_F(AbacorCheck, ReportsEveryEntryThatDoesSomething) {
    const ProgramRun run = Check({file});
    EXPECT_EQ(run.out, std::string(kCircles) + kSum);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, file + ":13: error: Unknown command: Oops\n");
    const ProgramRun good = Check({clean});
    // Only the tail of the report is checked; x is 1+2, so it shows 3.
    EXPECT_NE(good.out.find("\n(x              : 3)\nSum: 0 error(s)\n"), std::string::npos)
        << good.out;
    EXPECT_EQ(good.status, 0);
}

// Matching ignores letter case and surrounding blanks. " SUM " matches both the caption Sum and
// the section SUM. The expected status follows the chosen entry alone: 0 for Sum and 1 for
// Circles.
TEST_F(AbacorCheck, EntryChoosesOneEntryByCaptionOrSection) {
    const std::vector<std::pair<std::string, std::string>> cases = {{"Sum", kSum},
                                                                    {"sum", kSum},
                                                                    {" SUM ", kSum},
                                                                    {"Circles", kCircles},
                                                                    {"circles", kCircles}};
    for (const auto& [name, report] : cases) {
        const ProgramRun run = Check({"--entry", name, file});
        EXPECT_EQ(run.out, report) << name;
        // Comparing the pointers works because each report in cases is one of the two constants
        // themselves.
        EXPECT_EQ(run.status, report == kSum ? 0 : 1) << name;
    }
}

// An entered line loses its parentheses. "0= 4,5 " shows blanks are trimmed and a comma is read as
// the decimal point, and b is then 4.5*10 = 45. When both lines are entered, b shows the entered 7
// rather than 3*10.
TEST_F(AbacorCheck, ValuesAreEnteredBeforeTheLastRun) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--value", "0=3"}, " a              : 3\n(b              : 30)\n"},
        {{"--value", "0= 4,5 "}, " a              : 4.5\n(b              : 45)\n"},
        {{"--value", "0=3", "--value", "1=7"}, " a              : 3\n b              : 7\n"},
    };
    for (const auto& [values, lines] : cases) {
        // The project file goes last, after the --value options, which are accepted only together
        // with --entry.
        std::vector<std::string> arguments = {"--entry", "Sum"};
        arguments.insert(arguments.end(), values.begin(), values.end());
        arguments.push_back(file);
        const ProgramRun run = Check(arguments);
        EXPECT_NE(run.out.find("-- display lines\n" + lines + "Sum: 0 error(s)\n"),
                  std::string::npos)
            << run.out;
        EXPECT_EQ(run.status, 0);
    }
}

// Each category list adds its own lines on top of the load and run frame that "none" keeps. With
// one --entry, --json writes a single object, so the whole output is parsed in one piece.
TEST_F(AbacorCheck, LogShowsTheChosenCategories) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"none",
         {"Loading script \"SUM\"",
          "  Script loaded",
          "",
          "Executing script",
          "  Script executed"}},
        {"alias",
         {"Loading script \"SUM\"",
          "  Aliases: a, b",
          "  2 Aliases",
          "  Script loaded",
          "",
          "Executing script",
          "  Script executed"}},
        {"display,errors",
         {"Loading script \"SUM\"",
          "  Script loaded",
          "",
          "Executing script",
          "  Displaying: a: ?\?\?",
          "  Displaying: b: ?\?\?",
          "  Script executed"}},
    };
    for (const auto& [categories, log] : cases) {
        const ProgramRun run = Check({"--log", categories, "--entry", "Sum", "--json", file});
        // ASSERT stops this test if the run fails, so json::parse, which throws on text that is
        // not JSON, never sees an error output.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(json::parse(run.out)["log"], json(log)) << categories;
    }
}

// Without --entry, --json writes one JSON object per entry, each on its own line. Only Circles and
// Sum produce one, as in the text report.
TEST_F(AbacorCheck, JsonGivesOneObjectPerEntry) {
    const ProgramRun run = Check({"--json", file});
    EXPECT_EQ(run.status, 1);
    std::vector<json> objects;
    std::size_t start = 0;
    // Each object is cut at its newline; an object after the last newline would be dropped, so the
    // count below also requires the output to end with one.
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        objects.push_back(json::parse(run.out.substr(start, end - start)));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]["entry"], "Circles");
    EXPECT_EQ(objects[0]["section"], "CIRCLES");
    EXPECT_EQ(objects[0]["errors"], 1);
    EXPECT_EQ(objects[0]["found"], true);
    EXPECT_EQ(objects[0]["display"], json::array({"(Radius         : 5 cm)"}));
    // Index 0 of the log is the "Loading script" line, so the load error comes next.
    EXPECT_EQ(objects[0]["log"][1], "  Unknown command: Oops");
    EXPECT_EQ(objects[1]["entry"], "Sum");
    EXPECT_EQ(objects[1]["errors"], 0);
    // Only the start of the status text is checked.
    EXPECT_EQ(objects[1]["status"].get<std::string>().substr(0, 6), "Abacor");
}

TEST_F(AbacorCheck, ErrorsNameTheirProjectFileLine) {
    // Two entries of one section, a load error, run errors of three kinds, and an error that
    // names no line (none is written for it).
    const std::string errors = folder.Write("errors.abk",
                                            "[Projects]\nOne=E\nTwo=E\n[E]\n"
                                            "DISPLAY 40,,x\n"    // 5
                                            "  SET var(0)!=1\n"  // 6
                                            "/* comment\n"       // 7
                                            "SET var(-1)!=1\n"   // 8
                                            "DISPLAY 0,,y\r\n"   // 9
                                            "LABEL 0,0,t\n"      // 10
                                            "ALIAS late\n");     // 11
    const ProgramRun run = Check({errors});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              errors + ":6: error: Unknown command: \n" + errors +
                  ":11: error: Warning: Aliases should be at beginning\n" + errors +
                  ":5: error: Display: Invalid line (40), using 0 instead\n" + errors +
                  ":8: error: Set: Invalid index (-1), not set\n" + errors +
                  ":9: error: Display: Line (0) overwritten\n" + errors +
                  ":10: error: Unknown draw methode: LABEL 0,0,t\n");

    // --json gives each log line its file line, null where it names none; the log is unchanged.
    const ProgramRun one = Check({"--json", "--log", "all", "--entry", "One", errors});
    const auto object = json::parse(one.out);
    const std::vector<std::pair<std::string, json>> expected = {
        {"Loading script \"E\"", nullptr},
        {"  Unknown command: ", 6},
        {"  Aliases: late", 11},
        {"  Warning: Aliases should be at beginning", 11},
        {"  1 Aliases", nullptr},
        {"  5 script lines", nullptr},
        {"  Script uses graphics", nullptr},
        {"  Script loaded", nullptr},
        {"", nullptr},
        {"Executing script", nullptr},
        {"  Resetting variables", nullptr},
        {"  Display: Invalid line (40), using 0 instead", 5},
        {"  Displaying: x", 5},
        {"  Set: Invalid index (-1), not set", 8},
        {"  Display: Line (0) overwritten", 9},
        {"  Displaying: y", 9},
        {"  Unknown draw methode: LABEL 0,0,t", 10},
        {"  Script executed", nullptr},
    };
    // Both arrays must match in length before the loop indexes them by the expected positions.
    ASSERT_EQ(object["log"].size(), expected.size());
    ASSERT_EQ(object["logLines"].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(object["log"][i], expected[i].first) << i;
        EXPECT_EQ(object["logLines"][i], expected[i].second) << i;
    }
}

// The trailing numbers are file lines. Entry A draws with a colour beyond the palette, B has a
// LINE that lacks a coordinate, Gone names no section, and section [C] is used by no entry.
TEST_F(AbacorCheck, WarningsNameTheLinesThatSilentlyDoNothing) {
    const std::string quiet = folder.Write("quiet.abk",
                                           "[Projects]\n"
                                           "A=A\n"        // 2
                                           "B=B\n"        // 3
                                           "Gone=GONE\n"  // 4
                                           "[A]\n"
                                           "PIXEL 1,1,16\n"  // 6
                                           "[B]\n"
                                           "LINE 0,0,1\n"  // 8
                                           "[C]\n");       // 9
    // Each warning is path:line: warning: text, the same form as the errors, so a tool that reads
    // one can read the other.
    const std::string a = quiet +
                          ":6: warning: the colour 16 is outside the palette, 0 to 15: "
                          "PIXEL draws in black\n";
    const std::string b = quiet + ":8: warning: LINE has no y2: it draws nothing\n";
    const std::string gone =
        quiet +
        ":4: warning: entry 'Gone': the file has no section [GONE], so choosing it does "
        "nothing\n";
    const std::string c = quiet + ":9: warning: no entry of [Projects] uses section [C]\n";
    // An entry whose section is missing is an error of the check too, written as it is met.
    const std::string goneError =
        quiet + ":4: error: Section [GONE] is missing from the project file\n";
    const std::vector<std::pair<std::vector<std::string>, std::pair<std::string, int>>> cases = {
        // Warnings are not reported unless asked for, and change nothing.
        {{"--entry", "A"}, {"", 0}},
        {{"--warnings", "--entry", "A"}, {a, 0}},
        {{"--warnings", "--entry", "b"}, {b, 0}},
        {{"--strict", "--entry", "A"}, {a, 1}},
        {{"--strict", "--entry", "Gone"}, {goneError + gone, 1}},
        // The whole file: each entry's warnings and those about no entry, in line order.
        {{"--warnings"}, {goneError + gone + a + b + c, 1}},
    };
    for (const auto& [arguments, expected] : cases) {
        std::vector<std::string> words = arguments;
        words.push_back(quiet);
        const ProgramRun run = Check(words);
        // words.front() is the first option, enough to tell the cases apart in a failure message.
        EXPECT_EQ(run.err, expected.first) << words.front();
        EXPECT_EQ(run.status, expected.second) << words.front();
    }
    // Without a warning, --strict passes.
    EXPECT_EQ(Check({"--strict", clean}).status, 0);
    EXPECT_EQ(Check({"--strict", clean}).err, "");

    // In JSON the warnings of the chosen entry form an array of {line, text} objects whose text
    // lacks the path and "warning:" prefix. Without --warnings the key is absent altogether.
    const ProgramRun run = Check({"--json", "--warnings", "--entry", "A", quiet});
    EXPECT_EQ(json::parse(run.out)["warnings"],
              json::parse(R"([{"line": 6, "text": "the colour 16 is outside the palette, 0 to 15: )"
                          R"(PIXEL draws in black"}])"));
    EXPECT_FALSE(json::parse(Check({"--json", "--entry", "A", quiet}).out).contains("warnings"));
}

// Nothing has no section, so it counts as unknown just like Nope. The list shows only the entries
// with a section, and leaves out Nothing and the separator.
TEST_F(AbacorCheck, AnUnknownEntryListsTheEntriesThereAre) {
    for (const char* name : {"Nope", "Nothing"}) {
        const ProgramRun run = Check({"--entry", name, file});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err,
                  "abacor-check: no project entry '" + std::string(name) + "' in " + file +
                      "; the entries it runs are:\n  Circles [CIRCLES]\n  Sum [SUM]\n");
    }
}

// A minus reads the project from standard input. The report matches the one made from the file,
// and <stdin> takes the place of the path in messages.
TEST_F(AbacorCheck, ReadsStandardInputForAMinus) {
    const ProgramRun fromFile = Check({file});
    const ProgramRun fromInput = RunProgram(ABACOR_CHECK, {"-"}, ReadWholeFile(file));
    EXPECT_EQ(fromInput.out, fromFile.out);
    EXPECT_EQ(fromInput.status, 1);
    EXPECT_EQ(fromInput.err, "<stdin>:13: error: Unknown command: Oops\n");
    const ProgramRun warned =
        RunProgram(ABACOR_CHECK, {"--warnings", "--entry", "Nothing", "-"}, ReadWholeFile(file));
    EXPECT_NE(warned.err.find("no project entry 'Nothing' in <stdin>"), std::string::npos)
        << warned.err;
    // Empty input has no [Projects] section and is refused with status 2.
    const ProgramRun empty = RunProgram(ABACOR_CHECK, {"-"}, "");
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err, "abacor-check: <stdin> has no [Projects] section with entries\n");
}

// --list prints each entry as caption, tab, section.
TEST_F(AbacorCheck, ListPrintsTheEntries) {
    // Separators are left out; an entry without a section shows an empty one.
    const ProgramRun run = Check({"--list", file});
    EXPECT_EQ(run.out, "Circles\tCIRCLES\nNothing\t\nSum\tSUM\n");
    EXPECT_EQ(run.status, 0);
    const ProgramRun listed =
        RunProgram(ABACOR_CHECK, {"--list", "--json", "-"}, ReadWholeFile(file));
    EXPECT_EQ(listed.out,
              "{\"entry\":\"Circles\",\"line\":2,\"section\":\"CIRCLES\"}\n"
              "{\"entry\":\"Nothing\",\"line\":3,\"section\":\"\"}\n"
              "{\"entry\":\"Sum\",\"line\":5,\"section\":\"SUM\"}\n");
    // --list refuses options that would choose or run entries, and --info, which works without any
    // project file.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--list", "--entry", "Sum", file},
                                               {"--list", "--info"},
                                               {"--list", "--warnings", file}}) {
        const ProgramRun wrong = Check(arguments);
        EXPECT_EQ(wrong.status, 2);
        EXPECT_NE(wrong.err.find("--list lists the entries of a project file"), std::string::npos)
            << wrong.err;
    }
}

// Only the first '=' splits an option from its value, so --value=0=3 gives the value 0=3. A flag
// such as --json refuses any =value, because it takes none.
TEST_F(AbacorCheck, OptionsTakeTheirValueAfterABlankOrAnEqualsSign) {
    const ProgramRun apart =
        Check({"--entry", "Sum", "--value", "0=3", "--log", "alias,display", file});
    const ProgramRun joined = Check({"--entry=Sum", "--value=0=3", "--log=alias,display", file});
    EXPECT_EQ(joined.out, apart.out);
    EXPECT_NE(joined.out.find(" a              : 3\n"), std::string::npos) << joined.out;
    EXPECT_NE(joined.out.find("  Aliases: a, b\n"), std::string::npos) << joined.out;
    EXPECT_EQ(joined.status, 0);
    const ProgramRun flag = Check({"--json=yes", file});
    EXPECT_EQ(flag.status, 2);
    EXPECT_NE(flag.err.find("--json takes no value"), std::string::npos) << flag.err;

    // The usage text lists every option, from the same table the command line is read with.
    const ProgramRun help = Check({"-h"});
    EXPECT_EQ(help.status, 0);
    // Each option must follow a newline and two blanks and be followed by a blank, so one option's
    // text cannot match inside a longer one.
    for (const char* option : {"--entry NAME",
                               "--value LINE=TEXT",
                               "--log LIST",
                               "--info",
                               "--json",
                               "--list",
                               "--warnings",
                               "--strict",
                               "--png OUT.png",
                               "--svg OUT.svg",
                               "--scale N",
                               "--plot F",
                               "--zoom TEXT",
                               "--table FROM:TO:STEP",
                               "--points FROM:TO",
                               "--help, -h"})
        EXPECT_NE(help.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
}

// --info needs no project file; its report has the same frame as an entry's, from the "== Info"
// header to the error count.
TEST_F(AbacorCheck, InfoRunsTheInfoScreen) {
    const ProgramRun run = Check({"--info"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.starts_with("== Info\n")) << run.out;
    EXPECT_NE(run.out.find("-- display lines\nGUI Version 3.00 [beta 4]\n"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("Info: 0 error(s)\n"));
}

// A missing section is not fatal. The entry gets a one-line note in place of a report, the later
// entries still run, and the status becomes 1.
TEST_F(AbacorCheck, AMissingSectionIsReportedAsAnError) {
    const std::string gone = folder.Write("gone.abk", "[Projects]\nGone=GONE\nSum=SUM\n[SUM]\n");
    const ProgramRun run = Check({gone});
    EXPECT_NE(run.out.find("Gone: section [GONE] is missing from the project file\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Sum: 0 error(s)\n"), std::string::npos);
    EXPECT_EQ(run.status, 1);
    // On standard error at the entry's line, for an editor to jump to.
    EXPECT_EQ(run.err, gone + ":2: error: Section [GONE] is missing from the project file\n");
}

// Every case exits with status 2 and a message that starts with the program's name. Each row
// checks only the part of the message that names the problem.
TEST_F(AbacorCheck, BadInputGetsAMessageAndStatusTwo) {
    // The explicit length of 16 keeps the embedded zero bytes, which a constructor reading a C
    // string would stop at.
    const std::string junk = folder.Write("junk.abk",
                                          std::string("\x7f"
                                                      "ELF\0\0\x01[Projects]",
                                                      16));
    const std::string empty = folder.Write("empty.abk", "no projects here\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        // The system's reason why a file cannot be read.
        {{folder.PathOf("missing.abk")}, "missing.abk: No such file or directory"},
        {{folder.PathOf("")}, "it is a folder"},
        {{junk}, "holds binary data"},
        {{empty}, "has no [Projects] section with entries"},
        {{"--entry", "Nope", file}, "no project entry 'Nope'"},
        {{"--entry", "Nothing", file}, "no project entry 'Nothing'"},
        {{"--entry", "Sum", "--value", "2=1", file}, "display line 2 is not bound"},
        {{"--entry", "Sum", "--value", "0", file}, "--value takes LINE=TEXT"},
        {{"--entry", "Sum", "--value", "32=1", file}, "--value takes LINE=TEXT"},
        {{"--entry", "Sum", "--value", "0=  ", file}, "needs a value"},
        {{"--value", "0=1", file}, "--value needs --entry"},
        {{"--entry", "Circles", "--png", folder.PathOf("no/such/folder/c.png"), file},
         "cannot write"},
        {{"--plot", "x", "--png", folder.PathOf("p.png"), "--zoom", "0"}, "is no zoom factor"},
        {{"--plot", "x"}, "--plot needs --png"},
        {{"--table", "0:1:1"}, "--table reads values off the --plot functions"},
        {{"--points", "0:1"}, "--points reads values off the --plot functions"},
        {{"--plot", "x", "--table", "0:1"}, "--table takes FROM:TO:STEP, terms separated by ':'"},
        {{"--plot", "x", "--table", "0:1:1:1"}, "--table takes FROM:TO:STEP"},
        {{"--plot", "x", "--points", "0"}, "--points takes FROM:TO, terms separated by ':'"},
        {{"--plot", "x", "--table", "0:help:1"}, "'help' has no value"},
        {{"--plot", "x", "--table", "1/0:1:1"}, "'1/0' has no value"},
        {{"--plot", "x", "--points", "0:"}, "'' has no value"},
        {{"--plot", "x", "--table", "0:1:0"}, "--table 0:1:0: the step must not be 0"},
        {{"--plot", "x", "--table", "0:1:-1/4"}, "the step leads away from the end of the table"},
        {{"--plot", "x", "--table", "0:1:1E-9"}, "more than 1000000 rows"},
        {{"--plot", "x", "--points", "1:2-1"}, "--points 1:2-1: FROM must be less than TO"},
        {{"--plot", "x", "--table", "0:1:1", "--points", "0:1"}, "give one of them"},
        {{"--log", "loud", file}, "unknown log category 'loud'"},
        {{"--bogus", file}, "unknown option '--bogus'"},
        {{"--info", "--png", folder.PathOf("i.png")}, "the info screen draws nothing"},
        {{"--info", "--svg", folder.PathOf("i.svg")}, "the info screen draws nothing"},
        // A single-valued option given twice.
        {{"--entry", "Sum", "--entry", "Sum", file}, "--entry can be given only once"},
        {{"--log", "all", "--log", "none", file}, "--log can be given only once"},
        {{"--entry", "Circles", "--png", "a.png", "--png", "b.png", file},
         "--png can be given only once"},
        {{"--entry", "Circles", "--svg", "a.svg", "--svg", "b.svg", file},
         "--svg can be given only once"},
        {{"--entry", "Circles", "--png", "a.png", "--scale", "2", "--scale", "2", file},
         "--scale can be given only once"},
        {{"--plot", "x", "--png", "a.png", "--zoom", "1", "--zoom", "2"},
         "--zoom can be given only once"},
        {{"--entry"}, "--entry needs a value"},
        {{}, "no project file given"},
        {{file, file}, "only one project file"},
    };
    for (const auto& [arguments, message] : cases) {
        const ProgramRun run = Check(arguments);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_NE(run.err.find("abacor-check: "), std::string::npos) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

// The PNG file's width and height from its header.
std::pair<int, int> PngSize(const std::string& bytes) {
    // Short or foreign data, such as an empty string, yields {0, 0}, so a missing picture fails
    // the size check instead of reading past the end.
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
    auto number = [&](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

TEST_F(AbacorCheck, WritesTheCanvasAndThePlotAsPng) {
    const std::string canvas = folder.PathOf("canvas.png");
    // Circles still fails with status 1 because of Oops, but its canvas is written anyway.
    EXPECT_EQ(Check({"--entry", "Circles", "--png", canvas, file}).status, 1);
    EXPECT_EQ(PngSize(ReadWholeFile(canvas)), std::make_pair(303, 303));
    const std::string plot = folder.PathOf("plot.png");
    // Plot mode needs no project file: the functions come from --plot and the picture has the
    // canvas's size.
    const ProgramRun run =
        Check({"--plot", "x^2", "--plot", "sin(x)", "--zoom", "4", "--png", plot});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(PngSize(ReadWholeFile(plot)), std::make_pair(303, 303));
    // The pixels themselves are compared with the window's canvas in the window tests.
}

// The functions the readings are tried on: a root of 2 to the last digit, a meeting point, a pole
// and a parabola's lowest point.
const std::vector<std::string> kReadFunctions = {"x^2-2", "x", "4-x", "1/x", "x^2"};

// Each pair is inserted at the front, walking the functions backwards, so they keep their given
// order. For example, {"x", "4-x"} with {"--points", "0:3"} gives --plot x --plot 4-x --points
// 0:3.
std::vector<std::string> WithPlots(const std::vector<std::string>& functions,
                                   std::vector<std::string> arguments) {
    for (auto function = functions.rbegin(); function != functions.rend(); ++function)
        arguments.insert(arguments.begin(), {"--plot", *function});
    return arguments;
}

// The CSV header is x followed by each function's text. Numbers drop a leading zero (-.5), and a
// function with no value at a row leaves its field empty.
TEST_F(AbacorCheck, TablePrintsTheFunctionsValuesAsCsv) {
    const ProgramRun run = Check(WithPlots(kReadFunctions, {"--table", "-2:2:1"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // 1/x has no number at 0: an empty field.
    EXPECT_EQ(run.out,
              "x,x^2-2,x,4-x,1/x,x^2\n"
              "-2,2,-2,6,-.5,4\n"
              "-1,-1,-1,5,-1,1\n"
              "0,-2,0,4,,0\n"
              "1,-1,1,3,1,1\n"
              "2,2,2,2,.5,4\n");
    EXPECT_EQ(run.err, "");

    // The bounds and the step are terms; the last row is the last step that reaches the end.
    EXPECT_EQ(Check({"--plot", "x*4", "--table=-1/2:P/4:1/4"}).out,
              "x,x*4\n-.5,-2\n-.25,-1\n0,0\n.25,1\n.5,2\n.75,3\n");
    // Downwards, and a header field that holds a comma or a quote is quoted.
    const ProgramRun quoted = Check({"--plot", "2,5*x", "--plot", "x\"", "--table", "1:0:-1"});
    EXPECT_EQ(quoted.status, 0) << quoted.err;
    EXPECT_TRUE(quoted.out.starts_with("x,\"2,5*x\",\"x\"\"\"\n1,")) << quoted.out;
    EXPECT_EQ(std::ranges::count(quoted.out, '\n'), 3);
}

// Each line is kind, function (two functions for an intersection), x and y, with tabs between
// them. The y of a zero is the function's value at the x found, hence the tiny nonzero number for
// x^2-2.
TEST_F(AbacorCheck, PointsPrintsZerosExtremaAndIntersectionsSortedByX) {
    const struct {
        std::vector<std::string> functions;
        std::string points;
    } cases[] = {
        {{"x^2-2"},
         "zero\tx^2-2\t-1.4142135623731\t1.02140518265514E-14\n"
         "minimum\tx^2-2\t0\t-2\n"
         "zero\tx^2-2\t1.4142135623731\t1.02140518265514E-14\n"},
        {{"x", "4-x"}, "zero\tx\t0\t0\nintersection\tx\t4-x\t2\t2\nzero\t4-x\t4\t0\n"},
        {{"1/x"}, ""},  // a sign change across its pole, which is no zero
        {{"x^2"}, "zero\tx^2\t0\t0\nminimum\tx^2\t0\t0\n"},
    };
    for (const auto& [functions, points] : cases) {
        // -15:15 is the reading range for these cases.
        const ProgramRun run = Check(WithPlots(functions, {"--points", "-15:15"}));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, points) << functions[0];
    }
    // Only the range asked for, here a part of the window's.
    EXPECT_EQ(Check(WithPlots(kReadFunctions, {"--points", "1/2:3/2"})).out,
              "intersection\tx\t1/x\t1\t1\n"
              "intersection\tx\tx^2\t1\t1\n"
              "intersection\t1/x\tx^2\t1\t1\n"
              "zero\tx^2-2\t1.4142135623731\t1.02140518265514E-14\n");
}

TEST_F(AbacorCheck, ReadingsGoWithAPicture) {
    const std::string plot = folder.PathOf("read.png");
    // --points and --png in one run give both the readings on standard output and the picture.
    const ProgramRun run =
        Check({"--plot", "x", "--plot", "4-x", "--points", "0:3", "--png", plot});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "zero\tx\t0\t0\nintersection\tx\t4-x\t2\t2\n");
    EXPECT_EQ(PngSize(ReadWholeFile(plot)), std::make_pair(303, 303));
}

// A PNG file's pixels as 0xRRGGBB values, row by row, and its width; nothing when it cannot be
// read.
struct Image {
    // Pixels per row; At needs it to find the start of each row.
    int width = 0;
    // One 0xRRGGBB value per pixel, row after row, top first; empty when the file could not be
    // read.
    std::vector<std::uint32_t> pixels;

    // Row-major lookup with no bounds check. For example, with width 303, (2, 1) is index 305. The
    // casts are done before the multiply, so it is carried out in size_t.
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// Uses libpng's simplified API: begin_read reads the header, and finish_read decodes into a
// caller's buffer. Either failure returns an empty Image with width 0.
Image ReadPng(const std::string& path) {
    png_image image{};
    // The simplified API requires version to be set and the rest of the struct to be zero before
    // begin_read, hence the {} above.
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return {};
    // Asking for RGB makes libpng convert any stored format to 3 bytes per pixel, so the loop
    // below can take every pixel as a triple.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    Image read;
    // A row stride of 0 means rows packed one after another, matching PNG_IMAGE_SIZE's buffer.
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return {};
    read.width = static_cast<int>(image.width);
    // i + 2 < size keeps the last read inside the buffer even if the buffer size were not a
    // multiple of 3.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        read.pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 |
                              rgb[i + 2]);
    return read;
}

// The same drawing is written at scale 1 and scale 3. At scale 3 each canvas pixel becomes a
// 3-by-3 block, so 303 becomes 909 and the pixel count grows by 9.
TEST_F(AbacorCheck, ScaleMakesEachCanvasPixelASquare) {
    const std::string drawing = folder.Write(
        "d.abk", "[Projects]\nD=D\n[D]\nCIRCLE 0,0,30,4\nLINE -100,-20,90,70,9\nPOINT 5,5,12\n");
    const std::string one = folder.PathOf("one.png");
    const std::string three = folder.PathOf("three.png");
    ASSERT_EQ(Check({"--entry", "D", "--png", one, drawing}).status, 0);
    ASSERT_EQ(Check({"--entry", "D", "--png", three, "--scale", "3", drawing}).status, 0);
    const Image small = ReadPng(one);
    const Image large = ReadPng(three);
    ASSERT_EQ(small.width, 303);
    ASSERT_EQ(large.width, 909);
    ASSERT_EQ(large.pixels.size(), small.pixels.size() * 9);
    int drawn = 0;
    // Integer division maps each large pixel to its canvas pixel: for example, x from 6 to 8 all
    // map to canvas x 2.
    for (int y = 0; y < 909; ++y)
        for (int x = 0; x < 909; ++x)
            ASSERT_EQ(large.At(x, y), small.At(x / 3, y / 3)) << x << ',' << y;
    // A bool adds as 0 or 1, so this counts the pixels that are not white.
    for (const std::uint32_t pixel : small.pixels) drawn += pixel != 0xffffff;
    EXPECT_GT(drawn, 300);  // the drawing is there, not a white canvas

    // 0 and 9 lie outside 1 to 8, 2.5 is not whole, and x is no number; all four get the same
    // message.
    for (const char* scale : {"0", "9", "2.5", "x"}) {
        const ProgramRun run = Check({"--entry", "D", "--png", one, "--scale", scale, drawing});
        EXPECT_EQ(run.status, 2) << scale;
        EXPECT_NE(run.err.find("--scale takes a whole number from 1 to 8"), std::string::npos)
            << run.err;
    }
    EXPECT_NE(Check({"--entry", "D", "--scale", "2", drawing}).err.find("--scale needs --png"),
              std::string::npos);
}

// Canvas coordinate 0,0 maps to the centre at 152.5, and one unit spans 1.4 SVG units. So the
// radius of 10 gives r=14, and the line from -50 to 50 runs from 152.5-70 = 82.5 to 222.5.
TEST_F(AbacorCheck, WritesTheDrawingAsSvg) {
    const std::string drawing =
        folder.Write("d.abk", "[Projects]\nD=D\n[D]\nCIRCLE 0,0,10,4\nLINE -50,0,50,0,8\n");
    const std::string svg = folder.PathOf("d.svg");
    const std::string png = folder.PathOf("d.png");
    const ProgramRun run = Check({"--entry", "D", "--svg", svg, "--png", png, drawing});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = ReadWholeFile(svg);
    EXPECT_TRUE(text.starts_with("<?xml")) << text;
    EXPECT_NE(text.find("viewBox=\"0 0 303 303\""), std::string::npos);
    EXPECT_NE(text.find("<circle cx=\"152.5\" cy=\"152.5\" r=\"14\" stroke=\"#800000\"/>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<line x1=\"82.5\" y1=\"152.5\" x2=\"222.5\" y2=\"152.5\" "
                        "stroke=\"#808080\"/>"),
              std::string::npos)
        << text;
    // --svg and --png together write both pictures from one run.
    EXPECT_EQ(ReadPng(png).width, 303);  // both pictures from one run

    // Graph mode's plot: the grey axes and the curve.
    const std::string plot = folder.PathOf("plot.svg");
    ASSERT_EQ(Check({"--plot", "x", "--svg", plot}).status, 0);
    const std::string plotText = ReadWholeFile(plot);
    // In plot mode the vertical axis crosses the canvas centre at x 152.5 and runs from 0.5 to
    // 303.5.
    EXPECT_NE(plotText.find("<line x1=\"152.5\" y1=\"0.5\" x2=\"152.5\" y2=\"303.5\" "
                            "stroke=\"#808080\"/>"),
              std::string::npos)
        << plotText;
    EXPECT_NE(plotText.find("stroke=\"#000000\""), std::string::npos);

    // A path that cannot be written is refused with status 2 and the system's reason.
    const ProgramRun unwritable =
        Check({"--entry", "D", "--svg", folder.PathOf("no/such/folder/d.svg"), drawing});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_NE(unwritable.err.find("No such file or directory"), std::string::npos)
        << unwritable.err;
}

// Sum's section has no drawing command, while Failing's LINE lacks a coordinate and so draws
// nothing. The two get different reasons in the message.
TEST_F(AbacorCheck, APictureOfNoDrawingSaysSo) {
    const std::string blank = folder.Write(
        "blank.abk", "[Projects]\nFailing=F\nSum=SUM\n[F]\nLINE 0,0,1\n[SUM]\nSET var(0)!=1\n");
    const std::string png = folder.PathOf("blank.png");
    const std::string svg = folder.PathOf("blank.svg");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--entry", "Sum", "--png", png},
         "entry 'Sum' draws nothing: it has no drawing lines, so " + png + " shows a white canvas"},
        {{"--entry", "Failing", "--png", png, "--svg", svg},
         "entry 'Failing' draws nothing: its drawing lines drew no shape, so " + png + " and " +
             svg + " show a white canvas"},
    };
    for (const auto& [arguments, message] : cases) {
        // Removing the picture first makes the size check prove that this case wrote the file, not
        // an earlier one.
        std::remove(png.c_str());
        std::vector<std::string> words = arguments;
        words.push_back(blank);
        const ProgramRun run = Check(words);
        // The message about the blank canvas goes to standard error, but it does not change the
        // status.
        EXPECT_EQ(run.status, 0);  // the status stays that of the check
        EXPECT_EQ(run.err, "abacor-check: " + message + "\n");
        EXPECT_EQ(PngSize(ReadWholeFile(png)), std::make_pair(303, 303));  // written all the same
    }
    // Circles draws a pixel, so its run prints no such message.
    EXPECT_EQ(Check({"--entry", "Circles", "--png", png, file}).err.find("draws nothing"),
              std::string::npos);
}

TEST_F(AbacorCheck, TheManualPageDescribesEveryOption) {
    // ABACOR_CHECK_MANUAL gives the manual page's path; an empty read would make every check below
    // fail for the wrong reason.
    const std::string manual = ReadWholeFile(ABACOR_CHECK_MANUAL);
    ASSERT_FALSE(manual.empty());
    // The options are taken from the program's own usage text, so a new option must also be
    // described in the manual.
    const std::vector<std::string> options = ListedOptions(Check({"--help"}).out);
    // At least two options are needed so that a parse that finds none cannot make the loop pass
    // without checking anything.
    EXPECT_GE(options.size(), 2u);
    for (const std::string& option : options)
        if (option != "--") {
            EXPECT_TRUE(ManualNames(manual, option)) << option;
        }
}

}  // namespace

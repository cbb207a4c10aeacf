// Drives the abacor-script program as a checking model would: JSON lines in, one answer out each.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../script/temp_folder.h"

namespace {

using nlohmann::json;

// Writes each request as one JSON line, appends extraLines untouched, feeds the file to
// abacor-script on standard input and parses each output line as one answer. If popen fails, the
// output stays empty and so does the list.
std::vector<json> Drive(const std::vector<json>& requests, const std::string& extraLines = {}) {
    TempFolder folder;
    std::string input;
    for (const json& request : requests) input += request.dump() + "\n";
    input += extraLines;
    const std::string inputFile = folder.Write("input.jsonl", input);
    const std::string command = std::string(ABACOR_SCRIPT) + " < " + inputFile;
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, read);
        ::pclose(pipe);
    }
    std::vector<json> answers;
    std::size_t start = 0;
    // Splits at each '\n'; text after the last newline is never parsed, and a line that is not
    // JSON makes json::parse throw.
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        answers.push_back(json::parse(output.substr(start, end - start)));
    return answers;
}

// Every test gets its own folder and a project file with CRLF line ends whose CIRCLES section ends
// in the unknown command "Oops", so running or loading it logs one error.
class AbacorScript : public ::testing::Test {
protected:
    TempFolder folder;
    std::string file = folder.Write(
        "p.abk",
        "[Projects]\r\nCircles=CIRCLES\r\nNothing\r\n-\r\n"
        "[CIRCLES]\r\n"
        "ALIAS radius\r\nDEBUG\r\nSET 'radius'!=5\r\nDISPLAY 0,'radius',Radius,!$ cm\r\n"
        "PIXEL 1,1,16\r\nOops\r\n");
};

// The expectations show that index 4 runs the CIRCLES entry, while index 5 picks an entry without
// a section and runs nothing.
TEST_F(AbacorScript, ChoosesAProjectAndAnswersWithTheWholeState) {
    const std::vector<json> answers = Drive({
        {{"op", "projects"}, {"file", file}},
        {{"op", "choose_entry"}, {"file", file}, {"index", 4}, {"gui", {3, 0, 4}}},
        {{"op", "choose_entry"}, {"file", file}, {"index", 5}},
    });
    ASSERT_EQ(answers.size(), 3u);
    // A separator entry is expected as a caption of 201 dashes with an empty section.
    const std::string separator(201, '-');
    json entries = json::array();
    for (const auto& [caption, section] : {std::pair{"Circles", "CIRCLES"},
                                           std::pair{"Nothing", ""},
                                           std::pair{separator.c_str(), ""},
                                           std::pair{separator.c_str(), ""}})
        entries.push_back(json::array({caption, section}));
    EXPECT_EQ(answers[0]["entries"], entries);
    EXPECT_EQ(answers[0]["project_count"], 4);

    const json& state = answers[1];
    EXPECT_EQ(state["ran"], true);
    EXPECT_EQ(state["mode_kind"], 4);
    // The ALIAS line and the unknown "Oops" are absent, and each alias use reads as var(0).
    EXPECT_EQ(
        state["script_lines"],
        json::array({"DEBUG", "SET var(0)!=5", "DISPLAY 0,var(0),Radius,!$ cm", "PIXEL 1,1,16"}));
    EXPECT_EQ(state["aliases"], json::array({"'radius'"}));
    EXPECT_EQ(state["display"], json::array({"(Radius         : 5 cm)"}));
    EXPECT_EQ(state["selected"], -1);
    EXPECT_EQ(state["variables"], json({{"0", "5"}}));
    EXPECT_EQ(state["bindings"], json({{"0", 0}}));
    EXPECT_EQ(state["set_values"], json::object());
    EXPECT_EQ(state["canvas"], json::parse(R"([[3, "pset", 153.4, 150.6, [0, 0, 0]]])"));
    EXPECT_EQ(state["errors"], 1);
    // The version and the error count are joined by '\r'.
    EXPECT_EQ(state["status"], "Abacor 4 [beta 02]\r1 Error(s)");
    EXPECT_EQ(state["icon_error"], true);
    EXPECT_EQ(state["debug_box"], true);
    EXPECT_EQ(state["debug_mode"], false);
    // Each log entry pairs its text with a number: 0 for the loading line, 2 for the aliases and 4
    // for the unknown command.
    EXPECT_EQ(state["log"][0], json::array({"Loading script \"CIRCLES\"", 0}));
    EXPECT_EQ(state["log"][1], json::array({"  Aliases: radius", 2}));
    EXPECT_EQ(state["log"][2], json::array({"  Unknown command: Oops", 4}));
    EXPECT_TRUE(state["log_view"].get<std::string>().starts_with("Loading script \"CIRCLES\"\r\n"));

    // An entry without a section does nothing.
    EXPECT_EQ(answers[2]["ran"], false);
    EXPECT_EQ(answers[2]["mode_kind"], 4);
}

// All requests go to one process, so each one acts on the state the earlier ones left, starting
// from the chosen CIRCLES entry.
TEST_F(AbacorScript, EditsSwitchesAndTheInfoScreen) {
    const std::vector<json> answers = Drive({
        {{"op", "choose_entry"}, {"file", file}, {"index", 4}},
        {{"op", "set_value"}, {"line", 0}, {"value", " 7 "}},
        {{"op", "set_value"}, {"line", 0}, {"value", ""}},
        {{"op", "clear_value"}, {"line", 0}},
        {{"op", "category"}, {"k", 2}, {"on", true}},
        {{"op", "debug"}, {"on", true}},
        {{"op", "info"}, {"gui", {3, 0, 0}}},
        {{"op", "reset"}},
        {{"op", "load"}, {"file", file}, {"section", "circles"}},
        {{"op", "load"}, {"file", file}, {"section", "missing"}},
        {{"op", "path"}, {"folder", "/opt/abacor"}, {"name", "abacor3"}, {"ext", "abk"}},
    });
    ASSERT_EQ(answers.size(), 11u);
    // The value " 7 " is stored trimmed as "7".
    EXPECT_EQ(answers[1]["ran"], true);
    EXPECT_EQ(answers[1]["set_values"], json({{"0", "7"}}));
    EXPECT_EQ(answers[1]["display"], json::array({" Radius         : 7 cm"}));
    EXPECT_EQ(answers[1]["selected"], 0);
    // An empty value counts as a cancelled dialog: nothing runs.
    EXPECT_EQ(answers[2]["ran"], false);  // a cancelled dialog
    EXPECT_EQ(answers[3]["set_values"], json::object());
    // Turning category 2 on adds the "Set" lines to log_view.
    EXPECT_NE(answers[4]["log_view"].get<std::string>().find("  Set 'radius' (var 0) to 5"),
              std::string::npos);
    EXPECT_EQ(answers[5]["debug_mode"], true);

    // The info screen sets mode_kind 3 with 15 display lines and hides the debug box, but debug
    // mode stays on.
    const json& info = answers[6];
    EXPECT_EQ(info["mode_kind"], 3);
    EXPECT_EQ(info["display"][0], "GUI Version 3.00");
    EXPECT_EQ(info["display"].size(), 15u);
    EXPECT_EQ(info["debug_box"], false);
    EXPECT_EQ(info["debug_mode"], true);

    EXPECT_EQ(answers[7], json::object());
    // The lower-case section name "circles" finds CIRCLES.
    EXPECT_EQ(answers[8]["found"], true);
    EXPECT_EQ(answers[8]["uses_graphics"], true);
    EXPECT_EQ(answers[8]["mode_kind"], 0);  // loading alone switches nothing
    EXPECT_EQ(answers[8]["display"], json::array());
    EXPECT_EQ(answers[8]["debug_mode"], false);
    // The count is the returned log's: the load logged "Oops" as an error.
    EXPECT_EQ(answers[8]["errors"], 1);
    // The log returned by a load ends with an empty line numbered 0.
    EXPECT_EQ(answers[8]["log"].back(), json::array({"", 0}));
    EXPECT_EQ(answers[9]["found"], false);
    // The folder, name and extension are joined as folder/name.ext.
    EXPECT_EQ(answers[10], json({{"path", "/opt/abacor/abacor3.abk"}}));
}

TEST_F(AbacorScript, PlotsAndZooms) {
    // Only slot 4 of the 32 function slots holds a function.
    std::vector<std::string> functions(32);
    functions[4] = "x";
    const std::vector<json> answers = Drive({
        {{"op", "plot"}, {"functions", functions}, {"zoom", 10}},
        {{"op", "zoom"}, {"text", "1/4"}, {"zoom", 10}},
        {{"op", "zoom"}, {"text", "abc"}, {"zoom", 2.5}},
    });
    ASSERT_EQ(answers.size(), 3u);
    const json& lines = answers[0]["lines"];
    // The lines are two grey axes followed by 300 segments of the one plotted function.
    ASSERT_EQ(lines.size(), 2u + 300u);
    EXPECT_EQ(lines[0], json::parse("[152, 0, 152, 303, [128, 128, 128]]"));
    EXPECT_EQ(lines[1], json::parse("[0, 152, 303, 152, [128, 128, 128]]"));
    EXPECT_EQ(lines[2], json::parse("[2, 302, 3, 301, [128, 0, 0]]"));
    // The zoom text scales the given zoom: 10 × 1/4 = 2.5, labelled ".25 x". Text that does not
    // parse keeps the zoom 2.5 and gives a null label.
    EXPECT_EQ(answers[1], json({{"zoom", 2.5}, {"label", ".25 x"}}));
    EXPECT_EQ(answers[2], json({{"zoom", 2.5}, {"label", nullptr}}));
}

TEST_F(AbacorScript, AnswersBadLinesWithAnErrorAndGoesOn) {
    // The unknown op, category 9, a JSON array and a line that is not JSON each get an error. The
    // reset after them still answers, so one bad line does not stop the program.
    const std::vector<json> answers =
        Drive({{{"op", "fly"}}, {{"op", "category"}, {"k", 9}, {"on", true}}, json::array()},
              "not json\n{\"op\": \"reset\"}\n");
    ASSERT_EQ(answers.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(answers[i].contains("error")) << answers[i];
    EXPECT_EQ(answers[4], json::object());
}

}  // namespace

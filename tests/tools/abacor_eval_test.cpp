// Drives the abacor-eval program as a script would: JSON lines in, one answer line out per line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

std::string RunDriver(const std::string& arguments, const std::string& input) {
    const std::filesystem::path inputFile =
        std::filesystem::temp_directory_path() / ("abacor_eval_" + std::to_string(::getpid()));
    std::ofstream(inputFile) << input;
    const std::string command =
        std::string(ABACOR_EVAL) + " " + arguments + " < " + inputFile.string();
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, read);
        ::pclose(pipe);
    }
    std::filesystem::remove(inputFile);
    return output;
}

std::vector<nlohmann::json> Answers(const std::string& output) {
    std::vector<nlohmann::json> answers;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
        answers.push_back(nlohmann::json::parse(output.substr(start, end - start)));
    return answers;
}

TEST(AbacorEval, AnswersEveryLineAndGoesOnAfterBadOnes) {
    const std::string input =
        R"j({"term": "1+1+2*3/4"})j"
        "\n"
        "not json\n"
        R"j({"call": "calculate", "term": "help", "answerVersionOnly": true})j"
        "\n"
        R"j({"term": "var(2)*2", "variables": ["", "", "21"], "variableCount": 31})j"
        "\n"
        R"j({"edition": "9.99", "term": "1"})j"
        "\n"
        R"j({"term": "1<2", "basicOnly": true})j"
        "\n"
        R"j({"edition": "3.01", "call": "calculate", "term": "-2^2"})j"
        "\n"
        R"j({"edition": "1.01", "call": "calculate", "term": ""})j"
        "\n"
        R"j({"term": "var(40)", "variables": ["1"], "variableCount": 32767})j"
        "\n"
        R"j([1, 2])j"
        "\n";
    const std::vector<nlohmann::json> answers = Answers(RunDriver("", input));
    ASSERT_EQ(answers.size(), 10u);
    EXPECT_EQ(answers[0], nlohmann::json({{"result", "3.5"}}));
    EXPECT_TRUE(answers[1].contains("error"));
    EXPECT_EQ(answers[2]["result"], "Abacor 4 [beta 02]");
    EXPECT_EQ(answers[3]["result"], "42");
    EXPECT_TRUE(answers[4].contains("error"));
    EXPECT_EQ(answers[5]["result"], "(1<2)");
    EXPECT_EQ(answers[6]["result"], "4");
    EXPECT_EQ(answers[7]["result"], "");
    // Entries past a short table read as empty.
    EXPECT_EQ(answers[8]["result"], "(var(40))");
    EXPECT_TRUE(answers[9].contains("error"));
}

// A table shorter than the count answers as the table padded with empty entries would, even for
// the largest count: the driver passes the table as it is.
TEST(AbacorEval, ShortTablesAnswerAsPaddedOnes) {
    struct Case {
        const char* edition;
        const char* term;
    };
    constexpr Case kCases[] = {
        {"full", "var(5)"},    // past the table: an empty entry, which the full edition declines
        {"full", "var(0)+1"},  // inside the table
        {"3.01", "var(5)"},    // the earlier editions replace the call by the empty entry
        {"full", "help var"},
    };
    constexpr std::int32_t kLargestCount = 2147483647;
    std::string input;
    for (const auto& [edition, term] : kCases) {
        nlohmann::json request = {{"edition", edition}, {"term", term}, {"variables", {"2"}}};
        request["variableCount"] = kLargestCount;
        input += request.dump() + "\n";
        request["variables"] = {"2", "", "", "", "", "", ""};
        input += request.dump() + "\n";
    }
    const std::vector<nlohmann::json> answers = Answers(RunDriver("", input));
    ASSERT_EQ(answers.size(), 2 * std::size(kCases));
    for (std::size_t index = 0; index < std::size(kCases); ++index) {
        SCOPED_TRACE(kCases[index].term);
        const nlohmann::json& shortTable = answers[2 * index];
        const nlohmann::json& paddedTable = answers[2 * index + 1];
        ASSERT_TRUE(shortTable.contains("result")) << shortTable.dump();
        EXPECT_EQ(shortTable, paddedTable);
    }
}

TEST(AbacorEval, TermAsArgumentPrintsOneResult) {
    EXPECT_EQ(RunDriver("'2*(3+4)'", ""), "14\n");
}

}  // namespace

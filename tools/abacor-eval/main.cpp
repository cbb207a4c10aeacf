// Command-line driver of the engine for scripting and checks.
//
//   abacor-eval TERM        prints Calculate(TERM, false, false) of the full edition
//   abacor-eval             reads one JSON object a line from standard input,
//     {"edition": "full", "call": "evaluate", "term": "...", "answerVersionOnly": false,
//      "basicOnly": false, "variables": ["..."], "variableCount": 0}
//   (missing keys take these defaults) and answers each line with {"result": "..."}, or with
//   {"error": "..."} when the line is no such object. Output is flushed after every answer.
#include <cstdint>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "abacor/engine.h"

namespace {

using nlohmann::json;

json Answer(const std::string& line) {
    const json request = json::parse(line);
    if (!request.is_object()) throw std::invalid_argument("expected a JSON object");
    const std::string editionName = request.value("edition", std::string("full"));
    const abacor::Edition* edition = abacor::EditionByName(editionName);
    if (!edition) throw std::invalid_argument("unknown edition: " + editionName);
    const std::string call = request.value("call", std::string("evaluate"));
    const std::string term = request.value("term", std::string());
    const bool answerVersionOnly = request.value("answerVersionOnly", false);
    const bool basicOnly = request.value("basicOnly", false);
    if (call == "calculate")
        return {{"result", abacor::Calculate(term, answerVersionOnly, basicOnly, *edition)}};
    if (call != "evaluate") throw std::invalid_argument("unknown call: " + call);

    const auto variables = request.value("variables", std::vector<std::string>{});
    // The engine reads an entry past the end of the table as empty, so the table goes as it came,
    // however large the count.
    const auto variableCount = request.value("variableCount", std::int32_t{0});
    return {
        {"result",
         abacor::Evaluate(term, answerVersionOnly, basicOnly, variables, variableCount, *edition)}};
}

int Run(int argc, char** argv) {
    if (argc > 1) {
        std::cout << abacor::Calculate(argv[1], false, false) << '\n';
        return 0;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        json answer;
        try {
            answer = Answer(line);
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
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "abacor-eval: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "abacor-eval: unknown failure\n";
    }
    return 1;
}

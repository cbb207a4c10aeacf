// Two threads evaluating at once: every call keeps its intermediate texts in storage of its own
// thread, so neither thread's results depend on what the other is computing.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "abacor/engine.h"

namespace {

struct Row {
    std::string term;
    std::string expected;
};

// Terms that go through every kind of kept storage: arithmetic levels, parenthesis groups with
// and without a function word, rounds, relational and logical words, and long terms whose
// buffers grow past the size at which they are given back.
std::vector<Row> Rows() {
    std::vector<Row> rows = {
        {"2*(3+4)", "14"},
        {"sin(0)+cos(0)*3", "3"},
        {"((((1+2)*3)-4)/5)", "1"},
        {"2^10-1E3", "24"},
        {"17#5+abs(-3)", "5"},
        {"1<2 and not 0", "1"},
        {"(1=1) xor (2>3)", "1"},
        {"sqr(16)+int(2.5)+fac(5)", "126"},
        {"-2^2", "-4"},
        {"3-(-2)", "5"},
        {"fix(-2.7)+frc(2.25)", "-1.75"},
        {"1/3", ".333333333333333"},
        {"var(0)*var(1)", "6"},
    };
    std::string chain = "1";
    for (int count = 1; count < 3000; ++count) chain += "+1";
    rows.push_back({chain, "3000"});
    std::string nested = "7";
    for (int depth = 0; depth < 300; ++depth) {
        nested.insert(0, 1, '(');
        nested += ')';
    }
    rows.push_back({nested, "7"});
    std::string large = "0";
    for (int count = 0; count < 40000; ++count) large += "+0";
    rows.push_back({large + "+2", "2"});
    return rows;
}

// Walks the table `rounds` times, forwards or backwards, and returns what came out wrong.
std::vector<std::string> Evaluations(const std::vector<Row>& rows, int rounds, bool backwards) {
    const std::vector<std::string> variables = {"2", "3"};
    std::vector<std::string> wrong;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t step = 0; step < rows.size(); ++step) {
            const Row& row = rows[backwards ? rows.size() - 1 - step : step];
            // The largest term costs the most; it comes round less often.
            if (row.term.size() > 60000 && round % 20 != 0) continue;
            const std::string result = abacor::Evaluate(row.term, false, false, variables, 2);
            if (result != row.expected)
                wrong.push_back(row.term.substr(0, 40) + " gave " + result.substr(0, 40));
        }
    }
    return wrong;
}

TEST(Threads, TwoThreadsEvaluatingAtOnceEachGetTheirOwnResults) {
    const std::vector<Row> rows = Rows();
    // Each thread's first pass is checked alone: the table itself must be right.
    ASSERT_TRUE(Evaluations(rows, 1, false).empty());

    constexpr int kRounds = 200;
    std::vector<std::string> wrongForwards;
    std::vector<std::string> wrongBackwards;
    std::thread forwards([&] { wrongForwards = Evaluations(rows, kRounds, false); });
    std::thread backwards([&] { wrongBackwards = Evaluations(rows, kRounds, true); });
    forwards.join();
    backwards.join();
    EXPECT_TRUE(wrongForwards.empty())
        << wrongForwards.size()
        << " wrong, first: " << (wrongForwards.empty() ? "" : wrongForwards.front());
    EXPECT_TRUE(wrongBackwards.empty())
        << wrongBackwards.size()
        << " wrong, first: " << (wrongBackwards.empty() ? "" : wrongBackwards.front());
}

}  // namespace

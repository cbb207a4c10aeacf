// A search for slow inputs: long terms built from repeated and nested patterns over the whole
// grammar (every operand form, operator, logical word and function word, alone, chained, nested
// and mixed), each timed in every edition at two sizes ten times apart. A term that costs more
// than `--growth` times as much at the larger size, or more than `--limit` milliseconds at 64
// KiB, is printed with its figures; the last line counts the patterns and names the worst.
//
//   slow_input_search [--growth 12] [--limit 100] [--filter text] [--all]
//
// What it finds is kept as a shape of the engine benchmark's growth and robustness sets and as a
// regression input of the fuzz targets.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/engine.h"

namespace {

struct Pattern {
    std::string name;
    // The term with `count` repetitions of the pattern.
    std::function<std::string(std::size_t count)> term;
    std::size_t bytesPerCount;  // about, for choosing the counts
};

std::string Repeat(std::string_view piece, std::size_t count) {
    std::string text;
    text.reserve(piece.size() * count);
    for (std::size_t index = 0; index < count; ++index) text += piece;
    return text;
}

const std::vector<std::string>& Operands() {
    static const std::vector<std::string> operands = {
        "1",   "0",     "2.5",   "1E3",  "1E-3",   "&hff",  "&o17", "1,5", "50%",
        "3!",  "P",     "x",     "abc",  "var(1)", "(1)",   "-(1)", "-1",  "sin(1)",
        "(0)", "(1<2)", "(1+1)", "1e+5", "-P",     "-&h1f", ".5",
    };
    return operands;
}

const std::vector<std::string>& Operators() {
    static const std::vector<std::string> operators = {
        "+",   "-",  "*",  "/",  "#",     "^",    "=",     "<",     ">",     "<=",  ">=",
        "=<",  "=>", "<>", "|",  " and ", " or ", " xor ", " eqv ", "and",   "or",  "xor",
        "eqv", "--", "+-", "*-", "^-",    ":",    "=-",    "<-",    " not ", "not",
    };
    return operators;
}

const std::vector<std::string>& Words() {
    static const std::vector<std::string> words = {
        "log", "sqr", "sin", "cos", "tan", "atn", "int", "cnt", "abs", "sgn",
        "fac", "fix", "frc", "hex", "rnd", "vld", "var", "not", "",    "-",
    };
    return words;
}

std::vector<Pattern> Patterns() {
    std::vector<Pattern> patterns;
    // Chains: an operand, then operator and operand again and again.
    for (const std::string& operand : Operands()) {
        for (const std::string& op : Operators()) {
            const std::string piece = op + operand;
            patterns.push_back(
                {"chain " + operand + " " + op,
                 [operand, piece](std::size_t count) { return operand + Repeat(piece, count); },
                 piece.size()});
        }
    }
    // Words nested in themselves, around each operand; "" is a plain group, "-" a negated one.
    for (const std::string& word : Words()) {
        for (const std::string& operand : {std::string("1"), std::string("0"), std::string("2")}) {
            const std::string open = word + "(";
            patterns.push_back({"nested " + open + operand + ")",
                                [open, operand](std::size_t count) {
                                    return Repeat(open, count) + operand + Repeat(")", count);
                                },
                                open.size() + 1});
        }
    }
    // Operators nested to the right, (1 op (1 op (1 ...))), and to the left, ((1 op 1) op 1).
    for (const std::string& op : Operators()) {
        const std::string right = "(1" + op;
        patterns.push_back(
            {"right nested " + op,
             [right](std::size_t count) { return Repeat(right, count) + "1" + Repeat(")", count); },
             right.size() + 1});
        const std::string left = op + "1)";
        patterns.push_back(
            {"left nested " + op,
             [left](std::size_t count) { return Repeat("(", count) + "1" + Repeat(left, count); },
             left.size() + 1});
    }
    // Prefixes piled up in front of one operand.
    for (const char* prefix : {"not ", "not", "-", "+", "--", "not(", "-(", "(-"}) {
        patterns.push_back({std::string("prefixes ") + prefix,
                            [prefix = std::string(prefix)](std::size_t count) {
                                return Repeat(prefix, count) + "1";
                            },
                            std::string_view(prefix).size()});
    }
    // Mixed chains: operators of every level and kind in turn.
    const std::vector<std::string> mixes = {
        "1+1*1^1/1#1-",   "1^1*",       "1^1+",
        "2^1/",           "1*1/",       "1/1*",
        "(1)^1+",         "(1)^1^",     "1<1=",
        "1=1<",           "(1)<(1)+",   "1 and 1 or ",
        "1 or 1 and ",    "not 1 and ", "(0)not(0)",
        "1 xor not ",     "1<2 and ",   "(1<2)or(2<1)and",
        "1>=1=",          "sin(1)^1*",  "var(1)*var(2)+",
        "var(1)^var(2)+", "(var(1))",   "1+(1*(",
        "1E1^",           "1%^",        "3!^",
        "&h1^",           "P^",         "x^1+",
        "1+x*",           "1^x^",       "(1)x",
        "1(1)",           "abs(",       "-(1)^",
        "(-1)^2+",        "((1)^2)^",   "1<=1<",
        "1<>1|",
    };
    for (const std::string& mix : mixes) {
        patterns.push_back({"mixed " + mix,
                            [mix](std::size_t count) { return Repeat(mix, count) + "1"; },
                            mix.size()});
    }
    // A front that reduces a little each round, then a back that never reduces: whatever a
    // round looks at behind the front is looked at again every round.
    const std::vector<std::string> fronts = {"1^", "(1)+", "not ", "(0)not", "1=", "2*1/", "-(1)+"};
    const std::vector<std::string> backs = {"+(x)",
                                            "*x",
                                            "<x",
                                            " and x",
                                            "+x^2",
                                            "^(x)",
                                            "+(1)^x",
                                            "+sin(x)",
                                            "+1#0",
                                            "+2^-1",
                                            "+1/0",
                                            "+var(9)"};
    for (const std::string& front : fronts) {
        for (const std::string& back : backs) {
            patterns.push_back({"front " + front + " back " + back,
                                [front, back](std::size_t count) {
                                    return Repeat(front, count / 2) + "1" + Repeat(back, count / 2);
                                },
                                (front.size() + back.size()) / 2});
        }
    }
    return patterns;
}

// The processor time this thread has used, in seconds. Calls are timed by it rather than by the
// clock on the wall: on a machine that others use, a call longer than the scheduler's slice is
// interrupted and would seem slower than a short one that fits in a slice, which reads as growth.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The time of one call in seconds: the median of enough calls for a few milliseconds, or with
// `least` the least of them, which other work on the machine (its share of the caches, its
// interrupts) can only have made longer.
double TimeOf(const std::string& term, const abacor::Edition& edition,
              const std::vector<std::string>& variables, double budget, bool least = false) {
    std::vector<double> times;
    const double start = ThreadSeconds();
    do {
        const double before = ThreadSeconds();
        const std::string result = abacor::Evaluate(term, false, false, variables, 32, edition);
        times.push_back(ThreadSeconds() - before);
        if (result.size() == 1 && result[0] == '\x7f') std::abort();  // keeps the call
    } while (times.size() < 3 || (ThreadSeconds() - start < budget && times.size() < 50));
    if (least) return *std::min_element(times.begin(), times.end());
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    double growthLimit = 12;
    double timeLimit = 0.1;
    std::string filter;
    bool all = false;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--growth" && index + 1 < argc) {
            growthLimit = std::atof(argv[++index]);
        } else if (argument == "--limit" && index + 1 < argc) {
            timeLimit = std::atof(argv[++index]) / 1000;
        } else if (argument == "--filter" && index + 1 < argc) {
            filter = argv[++index];
        } else if (argument == "--all") {
            all = true;
        } else {
            std::fprintf(stderr,
                         "usage: slow_input_search [--growth 12] [--limit 100] [--filter text] "
                         "[--all]\n");
            return 2;
        }
    }
    const std::vector<std::string> variables = [] {
        std::vector<std::string> values(32);
        for (std::size_t index = 0; index < values.size(); ++index)
            values[index] = std::to_string(index + 1);
        return values;
    }();
    const std::pair<const char*, const abacor::Edition*> editions[] = {
        {"full", &abacor::FullEdition()},
        {"3.01", &abacor::Edition301()},
        {"2.01", &abacor::Edition201()},
        {"1.01", &abacor::Edition101()},
    };
    constexpr std::size_t kLarge = 65536;
    std::size_t searched = 0;
    std::size_t found = 0;
    double worstGrowth = 0;
    double worstTime = 0;
    std::string worstGrowthName;
    std::string worstTimeName;
    for (const Pattern& pattern : Patterns()) {
        if (!filter.empty() && pattern.name.find(filter) == std::string::npos) continue;
        // The largest count that stays within 64 KiB, and a tenth of it.
        std::size_t count = kLarge / pattern.bytesPerCount;
        while (count > 1 && pattern.term(count).size() > kLarge) --count;
        const std::string large = pattern.term(count);
        const std::string small = pattern.term(std::max<std::size_t>(count / 10, 1));
        for (const auto& [editionName, edition] : editions) {
            ++searched;
            double smallTime = TimeOf(small, *edition, variables, 0.02);
            // A term far too slow at the small size is not run at the large one.
            double largeTime =
                smallTime > 0.5 ? smallTime * 100 : TimeOf(large, *edition, variables, 0.05);
            // Growth found on a quick look is looked at again, longer: a call of a fraction of
            // a millisecond meets the machine's changes of speed and the caches' state. The
            // least time of any call of each size counts.
            for (int again = 0;
                 again < 3 && largeTime < timeLimit && largeTime / smallTime > growthLimit;
                 ++again) {
                smallTime = std::min(smallTime, TimeOf(small, *edition, variables, 0.2, true));
                largeTime = std::min(largeTime, TimeOf(large, *edition, variables, 0.3, true));
            }
            const double growth = largeTime / smallTime;
            const std::string name = pattern.name + " [" + editionName + "]";
            if (growth > worstGrowth) {
                worstGrowth = growth;
                worstGrowthName = name;
            }
            if (largeTime > worstTime) {
                worstTime = largeTime;
                worstTimeName = name;
            }
            const bool slow = growth > growthLimit || largeTime > timeLimit;
            if (slow) ++found;
            if (slow || all)
                std::printf("%-40s %6zu bytes %9.3f ms  growth %6.1f%s\n",
                            name.c_str(),
                            large.size(),
                            largeTime * 1000,
                            growth,
                            slow ? "  SLOW" : "");
            std::fflush(stdout);
        }
    }
    std::printf(
        "searched %zu patterns and editions, %zu slow; worst growth %.1f (%s), slowest "
        "64 KiB input %.1f ms (%s)\n",
        searched,
        found,
        worstGrowth,
        worstGrowthName.c_str(),
        worstTime * 1000,
        worstTimeName.c_str());
    return found == 0 ? 0 : 1;
}

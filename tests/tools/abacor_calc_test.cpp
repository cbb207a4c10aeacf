// Runs the abacor-calc program: terms from the arguments, from standard input and from a
// terminal, the editions, the saved values and the exit statuses.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "abacor/engine.h"
#include "run_program.h"
#include "usage_text.h"

namespace {

ProgramRun Calc(const std::vector<std::string>& arguments, const std::string& input = {}) {
    return RunProgram(ABACOR_CALC, arguments, input);
}

// A console answer as the program prints it: its CR LF and CR line breaks become LF.
std::string Printed(std::string answer) {
    std::string printed;
    for (std::size_t i = 0; i < answer.size(); ++i) {
        if (answer[i] != '\r') {
            printed += answer[i];
        } else {
            printed += '\n';
            if (i + 1 < answer.size() && answer[i + 1] == '\n') ++i;
        }
    }
    return printed + "\n";
}

struct Case {
    std::vector<std::string> arguments;
    std::string out;
    int status;
};

TEST(AbacorCalc, PrintsOneResultPerTermAndAnswersWithTheStatusOfTheLast) {
    const std::vector<Case> cases = {
        {{"2*(3+4)"}, "14\n", 0},
        {{"2*(3+4)", "1/4", "2^10"}, "14\n.25\n1024\n", 0},
        // Every result fills the next saved value.
        {{"2*(3+4)", "var(0)+1", "var(0)*var(1)"}, "14\n15\n210\n", 0},
        {{"10^400"}, "Overflow\n", 1},
        {{"1+1", "(-8)^0.5"}, "2\nError (5)\n", 1},
        {{"(-8)^0.5", "1+1"}, "Error (5)\n2\n", 0},
        // A term may begin with a minus; "--" makes any later word a term.
        {{"-2^2"}, "-4\n", 0},
        {{"--", "--2"}, Printed(abacor::Calculate("--2", false, false)), 0},
    };
    for (const Case& test : cases) {
        const ProgramRun run = Calc(test.arguments);
        EXPECT_EQ(run.out, test.out) << test.arguments.front();
        EXPECT_EQ(run.status, test.status) << test.arguments.front();
        EXPECT_EQ(run.err, "");
    }
}

TEST(AbacorCalc, EachEditionAnswersAsItsProgram) {
    const std::vector<Case> cases = {
        {{"--edition", "full", "-2^2"}, "-4\n", 0},
        {{"--edition", "3.01", "-2^2"}, "4\n", 0},
        {{"--edition=2.01", "-2^2"}, "4\n", 0},
        {{"--edition", "1.01", "-2^2"}, "4\n", 0},
        // The later editions keep saved values; the first release has none to read.
        {{"--edition", "3.01", "5", "var(0)*2"}, "5\n10\n", 0},
        {{"--edition", "2.01", "5", "var(0)*2"}, "5\n10\n", 0},
        {{"--edition", "1.01", "5", "var(0)*2"},
         "5\n" + Printed(abacor::Calculate("var(0)*2", false, false, abacor::Edition101())),
         0},
    };
    for (const Case& test : cases) {
        const ProgramRun run = Calc(test.arguments);
        EXPECT_EQ(run.out, test.out) << test.arguments[1];
        EXPECT_EQ(run.status, test.status) << test.arguments[1];
    }
    // The console words answer from the edition's own table.
    for (const char* name : {"full", "3.01", "2.01"}) {
        const abacor::Edition& edition = *abacor::EditionByName(name);
        const std::vector<std::string> slots(32);
        EXPECT_EQ(Calc({"--edition", name, "version"}).out,
                  Printed(abacor::Evaluate("version", false, false, slots, 32, edition)));
    }
}

TEST(AbacorCalc, ReadsTermsFromStandardInputOneALine) {
    const ProgramRun run = Calc({}, "1+1\r\nvar(0)*3\nhelp\n10^400\n");
    const std::vector<std::string> slots = {"2", "6"};
    EXPECT_EQ(run.out,
              "2\n6\n" + Printed(abacor::Evaluate("help", false, false, slots, 32)) + "Overflow\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Calc({}, "").out, "");
    EXPECT_EQ(Calc({}, "").status, 0);
}

TEST(AbacorCalc, UsageErrorsSayWhatWasWrong) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus", "1"}, "unknown option '--bogus'"},
        {{"1", "--edition"}, "--edition needs an edition name"},
        {{"--edition", "4.0", "1"}, "unknown edition '4.0'"},
        {{"--edition="}, "unknown edition ''"},
        {{"--edition", "full", "--edition=2.01", "1"}, "--edition can be given only once"},
    };
    for (const auto& [arguments, message] : cases) {
        const ProgramRun run = Calc(arguments);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const ProgramRun help = Calc({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: abacor-calc")) << help.out;
    for (const char* option : {"--edition NAME", "--help, -h", "--"})
        EXPECT_NE(help.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    EXPECT_EQ(Calc({"-h"}).out, help.out);
    EXPECT_NE(Calc({"--help=1"}).err.find("--help takes no value"), std::string::npos);
}

// "1+1+...+1" of about `bytes` characters, and its value.
std::pair<std::string, std::string> LongSum(std::size_t bytes) {
    const std::size_t ones = bytes / 2;
    std::string term;
    term.reserve(ones * 2);
    for (std::size_t i = 0; i < ones; ++i) term += i ? "+1" : "1";
    return {term, std::to_string(ones)};
}

TEST(AbacorCalc, TakesLongTerms) {
    // One argument can be up to 128 KiB on Linux; standard input has no such bound.
    const auto [argument, argumentValue] = LongSum(std::size_t{128} * 1024 - 2);
    EXPECT_EQ(Calc({argument}).out, argumentValue + "\n");
    const auto [line, lineValue] = LongSum(std::size_t{1024} * 1024);
    EXPECT_EQ(Calc({}, line + "\nvar(0)+1\n").out,
              lineValue + "\n" + std::to_string(std::stoi(lineValue) + 1) + "\n");
}

// The program on a pseudo-terminal, as a user at a terminal runs it. Every wait is bounded, so
// that a program that stops answering fails the test instead of hanging the whole run.
class Terminal {
public:
    Terminal() {
        m_pid = ::forkpty(&m_fd, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            ::setenv("TERM", "dumb", 1);
            ::execl(ABACOR_CALC, ABACOR_CALC, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~Terminal() {
        if (m_fd >= 0) ::close(m_fd);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Started() const { return m_pid > 0 && m_fd >= 0; }

    // The line editor shows its prompt a moment before it takes the terminal out of line mode,
    // and a key typed in that moment goes through the terminal's own line handling (Ctrl-D there
    // becomes an end-of-line mark that later reads as a NUL). So keys wait for the editor's mode.
    void Type(const std::string& keys) const {
        termios mode{};
        for (int tries = 0; tries < 10000; ++tries) {
            if (::tcgetattr(m_fd, &mode) == 0 && (mode.c_lflag & ICANON) == 0) break;
            ::usleep(1000);
        }
        EXPECT_EQ(mode.c_lflag & ICANON, 0U) << "the line editor never took the terminal";
        ASSERT_EQ(::write(m_fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Everything shown from now until `text` appears (carriage returns dropped); gives up after
    // a long quiet spell.
    std::string ReadUntil(const std::string& text) {
        while (m_shown.find(text) == std::string::npos) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 20000) <= 0) break;
            char buffer[4096];
            const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
            if (count <= 0) break;
            for (ssize_t i = 0; i < count; ++i)
                if (buffer[i] != '\r') m_shown += buffer[i];
        }
        const std::size_t end = m_shown.find(text);
        if (end == std::string::npos) return std::exchange(m_shown, {});
        std::string shown = m_shown.substr(0, end + text.size());
        m_shown.erase(0, end + text.size());
        return shown;
    }

    // The program's exit status, or -1 when it has not ended by itself within 20 seconds.
    int Wait() {
        int status = 0;
        for (int tries = 0; tries < 20000; ++tries) {
            const pid_t ended = ::waitpid(m_pid, &status, WNOHANG);
            if (ended == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (ended < 0) return -1;
            ::usleep(1000);
        }
        return -1;
    }

private:
    int m_fd = -1;
    pid_t m_pid = -1;
    std::string m_shown;
};

TEST(AbacorCalc, PromptsOnATerminalAndKeepsTheResultsAsSavedValues) {
    Terminal terminal;
    ASSERT_TRUE(terminal.Started());
    const std::string prompt = "abacor> ";
    EXPECT_EQ(terminal.ReadUntil(prompt), prompt);
    // Each line answers with its result and a fresh prompt.
    const std::vector<std::string> slots = {"14", "15", "15", "30"};
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"2*(3+4)\n", "14\n"},
        {"var(0)+1\n", "15\n"},
        // Ctrl-P brings back the last line from the history: var(0)+1 again, into var(2).
        {"\x10\n", "15\n"},
        {"var(1)+var(2)\n", "30\n"},
        {"help\n", Printed(abacor::Evaluate("help", false, false, slots, 32))},
    };
    for (const auto& [keys, result] : steps) {
        terminal.Type(keys);
        std::string expected = "\n";
        expected += result;
        expected += prompt;
        EXPECT_TRUE(terminal.ReadUntil(expected).ends_with(expected)) << keys;
    }
    terminal.Type("\x04");  // Ctrl-D at an empty prompt ends the session
    EXPECT_EQ(terminal.Wait(), 0);
}

TEST(AbacorCalc, CtrlCDropsTheLineBeingTypedAndKeepsValuesAndHistory) {
    Terminal terminal;
    ASSERT_TRUE(terminal.Started());
    const std::string prompt = "abacor> ";
    EXPECT_EQ(terminal.ReadUntil(prompt), prompt);
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"7\n", "\n7\n"},
        {"var(0)*2\n", "\n14\n"},
        // Ctrl-C drops the line being typed: it is neither calculated nor kept in the history.
        {"1+2", "1+2"},
        {"\x03", "^C\n"},
        // Ctrl-P brings back the last line that was entered, var(0)*2, into var(2).
        {"\x10\n", "\n14\n"},
        {"var(1)+var(2)\n", "\n28\n"},
        // On an empty line it prompts again too.
        {"\x03", "^C\n"},
        {"var(3)\n", "\n28\n"},
        // A Ctrl-C typed right behind other keys, before they are read, is not lost; the
        // terminal drops the keys in front of it.
        {"5+5\x03", "^C\n"},
        {"var(4)\n", "\n28\n"},
    };
    for (const auto& [keys, shown] : steps) {
        terminal.Type(keys);
        const std::string expected = shown + (keys == "1+2" ? "" : prompt);
        EXPECT_TRUE(terminal.ReadUntil(expected).ends_with(expected)) << keys;
    }
    terminal.Type("\x04");  // Ctrl-D at an empty prompt still ends the session
    EXPECT_EQ(terminal.Wait(), 0);
}

TEST(AbacorCalc, TheManualPageDescribesEveryOption) {
    const std::string manual = ReadWholeFile(ABACOR_CALC_MANUAL);
    ASSERT_FALSE(manual.empty());
    const std::vector<std::string> options = ListedOptions(Calc({"--help"}).out);
    EXPECT_GE(options.size(), 2u);
    for (const std::string& option : options)
        if (option != "--") {
            EXPECT_TRUE(ManualNames(manual, option)) << option;
        }
}

}  // namespace

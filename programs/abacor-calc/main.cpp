// abacor-calc: the advanced calculator's result line on the command line. Terms come from the
// arguments, from standard input one a line, or, on a terminal, from a prompt with line editing
// and history. Every result fills the next saved value, var(0) to var(31), so a later term can
// read an earlier result, as the window's saved values list lets it.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/common/options.h"
#include "abacor/engine.h"

// libedit's readline interface: the line editor of the interactive mode.
#include <editline/readline.h>

namespace {

constexpr std::string_view kProgram = "abacor-calc";
constexpr int kSavedValues = 32;

using abacor::OptionSpec;

constexpr auto kOptions = std::to_array<OptionSpec>({
    OptionSpec("edition", "NAME",
               "the engine of a program: full (abacor3, the default), 3.01 (abacor3a),\n"
               "2.01 (abacor2b, abacor2a) or 1.01 (abacor)")
        .Missing("an edition name"),
    OptionSpec("help", {}, "show this help and exit").Letter('h'),
});

std::string Usage() {
    return "Usage: abacor-calc [--edition full|3.01|2.01|1.01] [TERM...]\n"
           "Calculates each TERM as the advanced calculator does and prints one result a line.\n"
           "Without a TERM it reads terms from standard input, one a line; on a terminal it\n"
           "prompts for them, with line editing and history.\n"
           "\n" +
           abacor::OptionsHelp(kOptions, "every later argument is a term") +
           "\n"
           "Every result fills the next saved value: the first 32 results become var(0) to\n"
           "var(31).\n"
           "Exit status: 0, or 1 when the last result is an error text, 2 on a usage error.\n";
}

// The calculator of one program's edition, with its saved values.
class Calculator {
public:
    explicit Calculator(const abacor::Edition& edition)
        : m_edition(edition), m_savedValues(kSavedValues) {}

    // The result line's text for `term`; the result then fills the next free saved value.
    std::string Calculate(std::string_view term) {
        std::string result;
        // The first release has no saved values; its calculator only ever called Calculate.
        if (&m_edition == &abacor::Edition101())
            result = abacor::Calculate(term, false, false, m_edition);
        else
            result = abacor::Evaluate(term, false, false, m_savedValues, kSavedValues, m_edition);
        if (m_filled < m_savedValues.size()) m_savedValues[m_filled++] = result;
        return result;
    }

private:
    const abacor::Edition& m_edition;
    std::vector<std::string> m_savedValues;
    std::size_t m_filled = 0;
};

// The engine reports failures as "Overflow" and "Error (n)" and never otherwise.
bool IsErrorText(std::string_view result) {
    if (result == "Overflow") return true;
    if (!result.starts_with("Error (") || !result.ends_with(')')) return false;
    const std::string_view number = result.substr(7, result.size() - 8);
    return !number.empty() && number.find_first_not_of("-0123456789") == std::string_view::npos;
}

// Console answers break their lines with CR LF or CR, as the window's labels expect; a terminal
// and a pipe want LF.
void Print(std::string_view result) {
    std::string shown;
    shown.reserve(result.size() + 1);
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (result[i] == '\r') {
            shown += '\n';
            if (i + 1 < result.size() && result[i + 1] == '\n') ++i;
        } else {
            shown += result[i];
        }
    }
    shown += '\n';
    std::fwrite(shown.data(), 1, shown.size(), stdout);
}

int UsageError(std::string_view message) {
    std::cerr << kProgram << ": " << message << "\nTry 'abacor-calc --help'.\n";
    return 2;
}

int Status(const std::optional<std::string>& last) {
    return last && IsErrorText(*last) ? 1 : 0;
}

int RunTerms(Calculator& calculator, std::span<const std::string> terms) {
    std::optional<std::string> last;
    for (const std::string& term : terms) {
        last = calculator.Calculate(term);
        Print(*last);
    }
    return Status(last);
}

// One term a line; a CR before the LF belongs to the line end, not to the term.
int RunStream(Calculator& calculator) {
    std::optional<std::string> last;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.ends_with('\r')) line.pop_back();
        last = calculator.Calculate(line);
        Print(*last);
    }
    return Status(last);
}

struct LineFree {
    void operator()(char* line) const { std::free(line); }  // NOLINT(*-no-malloc,*-owning-memory)
};

// Set by Ctrl-C while the prompt waits for a line.
volatile std::sig_atomic_t g_interrupted = 0;

extern "C" void OnInterrupt(int /*signal*/) {
    g_interrupted = 1;
}

// Ctrl-C at the prompt drops the line being typed and prompts again, as shells do, where it
// would otherwise end the program with the values and the history of the session.
//
// The signal is blocked but while the prompt waits for a key, and that wait lets it through:
// a Ctrl-C that comes between two waits (while a key is echoed, or a result is worked out)
// stays pending and ends the next wait at once, where it would otherwise set the mark after
// the wait had begun and be seen only with the next key. Once it ends a wait, the line editor
// is handed the end of its input and gives back what it has, which is then dropped.
sigset_t g_waitMask;  // the signal mask during the wait for a key: SIGINT let through

int ReadKey(FILE* stream) {
    const int fd = ::fileno(stream);
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        if (::ppoll(&ready, 1, nullptr, &g_waitMask) < 0) {
            if (errno == EINTR && g_interrupted == 0) continue;
            return EOF;
        }
        unsigned char key = 0;
        const ssize_t count = ::read(fd, &key, 1);
        if (count == 1) return key;
        if (count < 0 && errno == EINTR) continue;
        return EOF;
    }
}

void CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ::sigaction(SIGINT, &action, nullptr);
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    ::sigprocmask(SIG_BLOCK, &interrupt, &g_waitMask);
    sigdelset(&g_waitMask, SIGINT);
    rl_getc_function = ReadKey;
}

// The prompt of a terminal. Blank lines are skipped; every other line goes into the history.
// Ctrl-D on an empty line ends it.
int RunInteractive(Calculator& calculator) {
    std::optional<std::string> last;
    CatchInterrupts();
    using_history();
    while (true) {
        g_interrupted = 0;
        const std::unique_ptr<char, LineFree> line(readline("abacor> "));
        if (g_interrupted != 0) {
            std::fputs("^C\n", stdout);
            std::fflush(stdout);
            continue;
        }
        if (!line) break;
        const std::string term(line.get());
        if (term.find_first_not_of(" \t") == std::string::npos) continue;
        add_history(line.get());
        last = calculator.Calculate(term);
        Print(*last);
        std::fflush(stdout);
    }
    std::fputs("\n", stdout);
    return Status(last);
}

int Run(std::span<char*> arguments) {
    const std::vector<std::string_view> words(arguments.begin() + 1, arguments.end());
    abacor::CommandLine line;
    try {
        // A term may begin with a minus ("-2^2"): only "--" words and -h are options.
        line = abacor::ReadCommandLine(kOptions, words, abacor::DashWords::Operands);
    } catch (const abacor::OptionsError& error) {
        return UsageError(error.what());
    }
    if (line.Has("help")) {
        std::cout << Usage();
        return 0;
    }
    const abacor::Edition* edition = &abacor::FullEdition();
    if (const std::optional<std::string> name = line.Value("edition")) {
        edition = abacor::EditionByName(*name);
        if (!edition)
            return UsageError("unknown edition '" + *name + "' (full, 3.01, 2.01 or 1.01)");
    }
    const std::vector<std::string>& terms = line.operands;

    Calculator calculator(*edition);
    if (!terms.empty()) return RunTerms(calculator, terms);
    if (::isatty(STDIN_FILENO)) return RunInteractive(calculator);
    return RunStream(calculator);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::ios::sync_with_stdio(false);
        const int status = Run(std::span(argv, static_cast<std::size_t>(argc)));
        std::cout.flush();
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::cerr << kProgram << ": cannot write the results\n";
            return 2;
        }
        return status;
    } catch (const std::exception& error) {
        std::cerr << kProgram << ": " << error.what() << '\n';
    }
    return 2;
}

// The engine against the straightforward reference algorithm: any difference in the result text
// is a failure. The engine works each term out twice, as the programs call it and with the token
// rounds off, so that the rounds over the text meet the terms the token rounds take from them in
// the full edition; both must give the reference's text. The selector byte (see ChooseCall) picks
// edition and switches; with its high bit set the term is repeated to some hundreds of
// characters, so that long chains reduce a little each round and the passes work on the parts
// that changed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "edition.h"
#include "fuzz_checks.h"
#include "reference/reference_engine.h"
#include "testing.h"

namespace {

// Entries without self-reference: the reference algorithm has no bound on substitutions.
const std::string kTable[] = {"7", "1<2", "not 1", "2*3", "-1", "(1)"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const abacor::fuzz::Call call = abacor::fuzz::ChooseCall(data[0]);
    const std::string_view piece(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string term(piece);
    if ((data[0] & 0x80) && !piece.empty())
        while (term.size() < 600) term += piece;
    if (term.size() > 2000) return 0;  // the reference algorithm is quadratic
    // Random numbers differ from call to call.
    std::string letters;
    for (const char c : term)
        if (c != ' ') letters += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (letters.find("rnd") != std::string::npos) return 0;
    const bool variables = data[0] & 0x40;
    const std::span<const std::string> table(kTable, variables ? std::size(kTable) : 1);
    const std::int32_t count = variables ? static_cast<std::int32_t>(std::size(kTable)) : 0;
    const std::string fast =
        abacor::Evaluate(term, call.answerVersionOnly, call.basicOnly, table, count, *call.edition);
    std::string text;
    {
        const abacor::detail::TokenRoundsOff off;
        text = abacor::Evaluate(
            term, call.answerVersionOnly, call.basicOnly, table, count, *call.edition);
    }
    const std::string plain = abacor::reference::Evaluate(
        term, call.answerVersionOnly, call.basicOnly, table, count, *call.edition);
    if (fast != plain || text != plain) {
        std::fprintf(stderr,
                     "different results for edition %.*s: engine \"%s\", without the token "
                     "rounds \"%s\", reference \"%s\"\n",
                     static_cast<int>(call.edition->name.size()),
                     call.edition->name.data(),
                     fast.c_str(),
                     text.c_str(),
                     plain.c_str());
        std::abort();
    }
    return 0;
}

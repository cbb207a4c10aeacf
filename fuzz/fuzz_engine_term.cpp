// The fuzz input is a selector byte (see ChooseCall) and the term: arbitrary bytes through every
// edition, both switches and every variable count the callers pass, against a fixed table of
// terms and junk.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"

namespace {

using abacor::fuzz::PaddedTable;

// Entries that refer to one another or to themselves, that end in errors, that carry code
// characters, broken UTF-8 or brackets, and plain numbers.
const PaddedTable& FixedTable() {
    static const PaddedTable table = [] {
        static constexpr std::string_view kEntries[] = {
            "7",
            "",
            "42",
            "1+2",
            " 1E+5 ",
            "-3",
            "2.5",
            "&2a",
            "3!",
            "50%",
            "x",
            "var(0)",
            "var(2)*2",
            "var(14)+1",
            "var(13)",
            "(",
            ")",
            "1E400",
            "vld(0)",
            "0",
            {"\0\1\3\4", 4},
            "\xff\xfe",
            "\xc3\x84\xc3\x96",
            "-",
            "1E",
            "var(40)",
            "var(31)",
            "var(3",
            "2>1",
            "#",
            "var(30)var(30)",
        };
        PaddedTable padded;
        padded.Assign(kEntries);
        return padded;
    }();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const abacor::fuzz::Call call = abacor::fuzz::ChooseCall(data[0]);
    const std::string_view term(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (call.calculate)
        abacor::fuzz::CheckedCalculate(term, call.answerVersionOnly, call.basicOnly, *call.edition);
    else
        abacor::fuzz::CheckedEvaluate(term,
                                      call.answerVersionOnly,
                                      call.basicOnly,
                                      FixedTable().Span(call.variableCount),
                                      call.variableCount,
                                      *call.edition);
    return 0;
}

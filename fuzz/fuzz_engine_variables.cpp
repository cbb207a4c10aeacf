// The fuzz input is a selector byte (see ChooseCall), a term and a variable table: the first line
// after the selector is the term, every further line one entry. The table is padded to the
// variable count as the callers pad theirs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const abacor::fuzz::Call call = abacor::fuzz::ChooseCall(data[0]);
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t termEnd = std::min(input.find('\n'), input.size());
    std::vector<std::string_view> entries;
    for (std::size_t start = termEnd + 1; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        entries.push_back(input.substr(start, end - start));
        start = end + 1;
    }

    static abacor::fuzz::PaddedTable table;
    table.Assign(entries);
    // Calculate takes no table, so here the selector's Calculate reads as Evaluate with count 0.
    abacor::fuzz::CheckedEvaluate(input.substr(0, termEnd),
                                  call.answerVersionOnly,
                                  call.basicOnly,
                                  table.Span(call.variableCount),
                                  call.variableCount,
                                  *call.edition);
    return 0;
}

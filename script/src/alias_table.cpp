#include "abacor/script/alias_table.h"

#include <algorithm>
#include <limits>

#include "abacor/common/text.h"

namespace abacor {

void AliasTable::Add(std::string_view name) {
    std::string quoted = "'" + std::string(name) + "'";
    m_longest = std::max(m_longest, quoted.size());
    m_numbers[quoted].push_back(static_cast<int>(m_quoted.size()));
    m_quoted.push_back(std::move(quoted));
}

void AliasTable::Clear() {
    m_quoted.clear();
    m_numbers.clear();
    m_longest = 0;
}

void AliasTable::ReplaceReferences(std::string& line) const {
    if (m_quoted.empty()) return;
    std::vector<std::size_t> quotes;
    int done = -1;  // aliases up to this number have had their turn
    for (;;) {
        quotes.clear();
        for (std::size_t at = line.find('\''); at != std::string::npos;
             at = line.find('\'', at + 1))
            quotes.push_back(at);
        // The next alias whose turn changes the line: the lowest number above `done` among the
        // names that occur, each occurrence running from one quote to a later one.
        int next = std::numeric_limits<int>::max();
        for (std::size_t first = 0; first < quotes.size(); ++first) {
            for (std::size_t last = first + 1; last < quotes.size(); ++last) {
                const std::size_t length = quotes[last] - quotes[first] + 1;
                if (length > m_longest) break;
                const auto found =
                    m_numbers.find(std::string_view(line).substr(quotes[first], length));
                if (found == m_numbers.end()) continue;
                const auto number = std::ranges::upper_bound(found->second, done);
                if (number != found->second.end()) next = std::min(next, *number);
            }
        }
        if (next == std::numeric_limits<int>::max()) return;
        const auto index = static_cast<std::size_t>(next);
        line =
            ReplaceEachOnce(std::move(line), m_quoted[index], "var(" + std::to_string(next) + ")");
        done = next;
    }
}

}  // namespace abacor

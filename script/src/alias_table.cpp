#include "abacor/script/alias_table.h"

#include <algorithm>

#include "abacor/common/text.h"

namespace abacor {

void AliasTable::Add(std::string_view name) {
    std::string quoted = "'" + std::string(name) + "'";
    const int number = static_cast<int>(m_quoted.size());
    const auto length = std::lower_bound(m_lengths.begin(), m_lengths.end(), quoted.size());
    if (length == m_lengths.end() || *length != quoted.size())
        m_lengths.insert(length, quoted.size());
    if (name.find("var(") != std::string_view::npos) m_holdingVar.push_back(number);
    m_numbers[quoted].push_back(number);
    m_quoted.push_back(std::move(quoted));
}

void AliasTable::Clear() {
    m_quoted.clear();
    m_numbers.clear();
    m_lengths.clear();
    m_holdingVar.clear();
}

// A replacement writes var(i), which holds no quote. An occurrence that a replacement forms anew
// therefore has its quotes outside the var(i) and contains all of it; its alias's name holds
// "var(". Every other alias that changes the line occurs in it before the first replacement.
void AliasTable::ReplaceReferences(std::string& line) const {
    if (m_quoted.empty()) return;
    std::vector<int> turns = m_holdingVar;
    const std::string_view text = line;
    for (std::size_t first = text.find('\''); first != std::string_view::npos;
         first = text.find('\'', first + 1)) {
        for (const std::size_t length : m_lengths) {
            const std::size_t last = first + length - 1;
            if (last >= text.size()) break;
            if (text[last] != '\'') continue;
            const auto found = m_numbers.find(text.substr(first, length));
            if (found != m_numbers.end())
                turns.insert(turns.end(), found->second.begin(), found->second.end());
        }
    }
    if (turns.empty()) return;
    std::sort(turns.begin(), turns.end());
    turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
    for (const int number : turns) {
        const std::string& quoted = m_quoted[static_cast<std::size_t>(number)];
        if (line.find(quoted) != std::string::npos)
            line = ReplaceEachOnce(std::move(line), quoted, "var(" + std::to_string(number) + ")");
    }
}

}  // namespace abacor

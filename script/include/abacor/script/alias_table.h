#pragma once
// The aliases of a loaded script: alias i is a name that stands for var(i). Lines refer to an
// alias by its name between single quotes, and the loader writes var(i) in its place.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace abacor {

class AliasTable {
public:
    // Declares the next alias. `name` is stored between single quotes, letter case kept.
    void Add(std::string_view name);
    void Clear();

    std::size_t Count() const { return m_quoted.size(); }
    // Each alias as stored: "'" + name + "'".
    const std::vector<std::string>& Texts() const { return m_quoted; }

    // Replaces the references in `line` as if each alias in turn, from the first declared to the
    // last, had every occurrence of its quoted name replaced by "var(" + i + ")" in one left-to-
    // right pass. Only the aliases that can change the line take their turn: those whose quoted
    // name occurs in it, found from its quotes, and those whose name holds "var(", which an
    // earlier replacement may have formed anew. So the cost follows the line, not the table.
    void ReplaceReferences(std::string& line) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    std::vector<std::string> m_quoted;
    // Quoted name -> the numbers of the aliases that have it, in increasing order.
    std::unordered_map<std::string, std::vector<int>, Hash, std::equal_to<>> m_numbers;
    // The lengths of the quoted names, each once, in increasing order.
    std::vector<std::size_t> m_lengths;
    // The aliases whose name holds "var(", in increasing order.
    std::vector<int> m_holdingVar;
};

}  // namespace abacor

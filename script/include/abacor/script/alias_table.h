#pragma once
// The aliases of a loaded script: alias i is a name that stands for var(i). Lines refer to an
// alias by its name between single quotes, and the loader writes var(i) in its place.

#include <cstddef>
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
    // right pass. Only aliases whose quoted name occurs at their turn are visited: a reference
    // starts and ends at a quote, so the candidates come from the line's quotes, which keeps the
    // cost independent of how many aliases there are.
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
    std::size_t m_longest = 0;
};

}  // namespace abacor

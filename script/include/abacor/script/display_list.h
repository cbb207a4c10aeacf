#pragma once
// The list of display lines as a script run sees it: item n is display line n. The window backs
// it with its list box; tests and tools keep the items in a vector.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace abacor {

class DisplayList {
public:
    virtual ~DisplayList() = default;

    // Removes every item; nothing is selected afterwards.
    virtual void Clear() = 0;
    virtual void Add(std::string_view text) = 0;
    // Replaces the text of an existing item.
    virtual void Replace(int index, std::string_view text) = 0;
    // Selects an existing item.
    virtual void Select(int index) = 0;
    // The selected item, or -1 when none is.
    virtual int Selected() const = 0;
};

// The display lines kept as texts, for programs without a window (tools and benchmarks). Replacing
// or selecting an item that is not there changes nothing or selects none.
class ItemDisplayList final : public DisplayList {
public:
    const std::vector<std::string>& Items() const { return m_items; }

    void Clear() override {
        m_items.clear();
        m_selected = -1;
    }
    void Add(std::string_view text) override { m_items.emplace_back(text); }
    void Replace(int index, std::string_view text) override {
        if (index >= 0 && static_cast<std::size_t>(index) < m_items.size())
            m_items[static_cast<std::size_t>(index)] = text;
    }
    void Select(int index) override {
        m_selected = index >= 0 && static_cast<std::size_t>(index) < m_items.size() ? index : -1;
    }
    int Selected() const override { return m_selected; }

private:
    std::vector<std::string> m_items;
    int m_selected = -1;
};

}  // namespace abacor

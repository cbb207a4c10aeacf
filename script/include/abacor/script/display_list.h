#pragma once
// The list of display lines as a script run sees it: item n is display line n. The window backs
// it with its list box; tests and tools keep the items in a vector.

#include <string_view>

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

}  // namespace abacor

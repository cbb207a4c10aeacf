#include "abacor/script/message_catalogue.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "abacor/common/identity.h"
#include "abacor/common/text.h"

namespace abacor {

namespace {

struct Message {
    MessageId id;
    std::string_view text;
};

// Made of the same list as kMessageIds, in its order, which is sorted by id for the binary
// search.
constexpr std::array kCatalogue = std::to_array<Message>({
#define ABACOR_MESSAGE(name, number, text) {MessageId::name, text},
#include "abacor/script/message_list.inc"
#undef ABACOR_MESSAGE
});

// Each id is listed once, in increasing order.
static_assert(std::ranges::adjacent_find(kMessageIds, std::ranges::greater_equal{}) ==
              kMessageIds.end());

}  // namespace

std::string MessageText(MessageId id) {
    const auto* found = std::ranges::lower_bound(kCatalogue, id, {}, &Message::id);
    if (found == kCatalogue.end() || found->id != id) return {};
    return std::string(found->text);
}

std::string FillMarker(std::string text, std::string_view marker, std::string_view value) {
    return ReplaceEachOnce(std::move(text), marker, value);
}

}  // namespace abacor

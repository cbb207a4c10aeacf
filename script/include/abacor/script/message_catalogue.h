#pragma once
// The full release's numbered texts: window title, credits, mode names, log captions, editor
// prompts and every message of the script subsystem, all listed once in message_list.inc.
// Filling their markers is the caller's work.

#include <array>
#include <string>
#include <string_view>

namespace abacor {

// One name per catalogue entry; the number is the entry's id in the catalogue.
enum class MessageId : int {
#define ABACOR_MESSAGE(name, number, text) name = (number),
#include "abacor/script/message_list.inc"
#undef ABACOR_MESSAGE
};

// Every entry of the catalogue, in increasing order.
inline constexpr std::array kMessageIds = {
#define ABACOR_MESSAGE(name, number, text) MessageId::name,
#include "abacor/script/message_list.inc"
#undef ABACOR_MESSAGE
};

// The text of catalogue entry `id`, letter for letter (the typos and the runs of three blanks
// belong to the texts). A value that names no entry is a programming fault and answers the empty
// text rather than a made-up message.
std::string MessageText(MessageId id);

// Replaces every occurrence of `marker` in `text` by `value`, left to right in one pass: the
// catalogue's name for ReplaceEachOnce (abacor/common/text.h). Inserted values are not searched
// again, so a value may itself contain a marker; that is why callers fill "%" before "$" and "$1"
// last. An empty marker changes nothing.
std::string FillMarker(std::string text, std::string_view marker, std::string_view value);

}  // namespace abacor

#pragma once
// The full release's numbered texts: window title, credits, mode names, log captions, editor
// prompts and every message of the script subsystem. Filling their markers is the caller's work.

#include <string>
#include <string_view>

namespace abacor {

// The text of catalogue entry `id`, letter for letter (the typos and the runs of three blanks
// belong to the texts). Callers ask only for listed ids; an unlisted id is a programming fault
// and answers the empty text rather than a made-up message.
std::string MessageText(int id);

// Replaces every occurrence of `marker` in `text` by `value`, left to right in one pass. Inserted
// values are not searched again, so a value may itself contain a marker; that is why callers fill
// "%" before "$" and "$1" last. An empty marker changes nothing.
std::string FillMarker(std::string text, std::string_view marker, std::string_view value);

}  // namespace abacor

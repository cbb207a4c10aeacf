#pragma once
// How loading and running write the script log: catalogue messages, most of them behind two
// blanks. Only the headings of a load and a run and the empty entry after a load stand without
// them; those go in through Append as they are.

#include <string>
#include <string_view>
#include <utility>

#include "abacor/script/message_catalogue.h"
#include "abacor/script/script_log.h"

namespace abacor {

class LogSink {
public:
    explicit LogSink(ScriptLog& log) : m_log(log) {}

    void Append(std::string text, LogCategory category) { m_log.Append(std::move(text), category); }

    // "  " + the message.
    void Report(MessageId id, LogCategory category) { Append("  " + MessageText(id), category); }

    // "  " + the message with its "$" filled by `value`.
    void Report(MessageId id, std::string_view value, LogCategory category) {
        Append("  " + FillMarker(MessageText(id), "$", value), category);
    }

private:
    ScriptLog& m_log;
};

}  // namespace abacor

#pragma once
// How loading and running write the script log: catalogue messages, most of them behind two
// blanks. Only the headings of a load and a run and the empty entry after a load stand without
// them; those go in through Append as they are. Every entry carries the project file line the
// sink is set to: the loader sets it to the line it is reading, a run to the line it executes.

#include <string>
#include <string_view>
#include <utility>

#include "abacor/script/message_catalogue.h"
#include "abacor/script/script_log.h"

namespace abacor {

class LogSink {
public:
    explicit LogSink(ScriptLog& log) : m_log(log) {}

    void Append(std::string text, LogCategory category) {
        m_log.Append(std::move(text), category, m_fileLine);
    }

    // "  " + the message.
    void Report(MessageId id, LogCategory category) { Append("  " + MessageText(id), category); }

    // "  " + the message with its "$" filled by `value`.
    void Report(MessageId id, std::string_view value, LogCategory category) {
        Append("  " + FillMarker(MessageText(id), "$", value), category);
    }

    // The project file line of the entries written from now on; 0 for none.
    void SetFileLine(int fileLine) { m_fileLine = fileLine; }

private:
    ScriptLog& m_log;
    int m_fileLine = 0;
};

}  // namespace abacor

/*
 * Keeps the script log as a capped list of entries, each with text, category and file line;
 * CutBackTo trims it back to an earlier count, ViewText joins the entries of shown categories with
 * CRLF, and ErrorCount counts the Errors entries.
 */
#include "abacor/script/script_log.h"

#include <algorithm>
#include <utility>

namespace abacor {

void ScriptLog::Append(std::string text, LogCategory category, int fileLine) {
    // Once the cap is reached, later entries are dropped rather than replacing older ones.
    if (m_entries.size() >= kMaxLogEntries) return;
    m_entries.push_back({std::move(text), category, fileLine});
}

void ScriptLog::CutBackTo(std::size_t count) {
    // A count at or above the current size leaves the log as it is.
    if (count < m_entries.size()) m_entries.resize(count);
}

std::string ScriptLog::ViewText(const LogCategoryFlags& shown) const {
    constexpr std::string_view kLineBreak = "\r\n";
    const auto isShown = [&](const LogEntry& entry) {
        return shown[static_cast<std::size_t>(entry.category)];
    };
    // Counts one break per shown entry, so the reserve is two characters more than the view needs.
    std::size_t size = 0;
    for (const LogEntry& entry : m_entries)
        if (isShown(entry)) size += kLineBreak.size() + entry.text.size();
    std::string view;
    view.reserve(size);
    // Every entry follows a line break, the first one too; that one is not part of the view.
    bool first = true;
    for (const LogEntry& entry : m_entries) {
        if (!isShown(entry)) continue;
        if (!first) view += kLineBreak;
        first = false;
        view += entry.text;
    }
    return view;
}

int ScriptLog::ErrorCount() const {
    return static_cast<int>(
        std::ranges::count(m_entries, LogCategory::Errors, &LogEntry::category));
}

}  // namespace abacor

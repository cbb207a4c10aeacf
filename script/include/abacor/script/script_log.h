#pragma once
// The script log: what the last load and the last run of a script wrote, as texts sorted into
// five categories. It lives in memory only; the log view and the status panel are made from it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace abacor {

enum class LogCategory : std::uint8_t {
    Main = 0,  // always shown
    Generic = 1,
    AliasSet = 2,
    Display = 3,
    Errors = 4,  // counted for the status panel
};

inline constexpr std::size_t kLogCategoryCount = 5;
// Entries kept at most; what a load or a run writes beyond them is dropped.
inline constexpr std::size_t kMaxLogEntries = 32768;

// Which categories the log view shows, by category number.
using LogCategoryFlags = std::array<bool, kLogCategoryCount>;

struct LogEntry {
    std::string text;
    LogCategory category = LogCategory::Main;
    // The line of the project file the entry is about, counted from 1: the line a load entry
    // reports, or the stored line a run was executing when it wrote the entry. 0 for entries
    // about no one line (headings, counts, the info screen).
    int fileLine = 0;

    friend bool operator==(const LogEntry&, const LogEntry&) = default;
};

class ScriptLog {
public:
    // Adds an entry unless the log is full; a full log drops it.
    void Append(std::string text, LogCategory category, int fileLine = 0);
    // Keeps the first `count` entries: a run starts its part of the log behind the load's.
    void CutBackTo(std::size_t count);
    void Clear() { m_entries.clear(); }

    const std::vector<LogEntry>& Entries() const { return m_entries; }
    std::size_t Count() const { return m_entries.size(); }

    // The entries of the shown categories, one per line, joined by CR LF.
    std::string ViewText(const LogCategoryFlags& shown) const;
    // Entries of the Errors category, shown or not.
    int ErrorCount() const;

private:
    std::vector<LogEntry> m_entries;
};

}  // namespace abacor

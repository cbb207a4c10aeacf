// LoadScript: reads one section of the project file into the script model and writes the load
// part of the log.
#include <string>

#include "abacor/common/text.h"
#include "abacor/script/project_file.h"
#include "abacor/script/script_session.h"
#include "abacor/script/script_text.h"
#include "draw_keywords.h"
#include "script_terms.h"

namespace abacor {

// The names of an ALIAS line are separated by ","; each is trimmed, and empty ones are skipped.
// A full table takes no more names and says nothing.
void ScriptSession::DeclareAliases(std::string_view names) {
    while (m_aliases.Count() < kMaxAliases) {
        const auto [piece, rest] = SplitField(names);
        const std::string_view name = TrimBlanks(piece);
        if (!name.empty()) m_aliases.Add(name);
        if (piece.size() == names.size()) return;  // that was the last piece
        names = rest;
    }
}

std::optional<bool> ScriptSession::LoadScript(const std::string& projectFilePath,
                                              std::string_view sectionName) {
    std::optional<LineReader> reader = FindSection(projectFilePath, sectionName);
    if (!reader) return std::nullopt;

    m_errorIconShown = false;
    m_debugBoxVisible = false;
    m_statusCaption.clear();
    m_lines.clear();
    m_log.Clear();
    m_aliases.Clear();
    bool usesGraphics = false;
    bool commandSeen = false;
    bool aliasesLate = false;

    AppendLog(FillMarker(MessageText(MessageId::LoadingScript), "$", sectionName),
              LogCategory::Main);

    bool full = true;
    std::string raw;
    while (m_lines.size() < kMaxScriptLines) {
        // The next header, whatever follows its "[", ends the section.
        if (!reader->ReadLine(raw) || TrimBlanks(raw).starts_with('[')) {
            full = false;
            break;
        }
        const std::string_view line = DropComment(raw);
        if (TrimBlanks(line).empty()) continue;
        // The line is not trimmed before the word is taken: an indented line has an empty word.
        const auto [word, arguments] = SplitCommand(line);
        const std::string command = AsciiUpper(word);
        if (command == "DEBUG") {
            m_debugBoxVisible = true;
        } else if (command == "DISPLAY" || command == "SET") {
            commandSeen = true;
        } else if (command == "DRAW" || DrawCodeOfKeyword(command)) {
            commandSeen = true;
            usesGraphics = true;
        } else if (command == "ALIAS") {
            Report(MessageId::AliasList, arguments, LogCategory::AliasSet);
            DeclareAliases(arguments);
            if (commandSeen) aliasesLate = true;
            continue;
        } else {
            Report(MessageId::UnknownCommand, word, LogCategory::Errors);
            continue;
        }
        std::string stored(TrimBlanks(line));
        m_aliases.ReplaceReferences(stored);
        m_lines.push_back(std::move(stored));
    }
    if (full) Report(MessageId::ScriptTooLong, LogCategory::Errors);

    if (aliasesLate) Report(MessageId::AliasesNotAtBeginning, LogCategory::Errors);
    Report(MessageId::AliasCount, std::to_string(m_aliases.Count()), LogCategory::AliasSet);
    // The count of script lines takes the aliases in too.
    Report(MessageId::ScriptLineCount,
           std::to_string(m_aliases.Count() + m_lines.size()),
           LogCategory::Generic);
    if (usesGraphics) Report(MessageId::ScriptUsesGraphics, LogCategory::Display);
    if (m_debugBoxVisible) Report(MessageId::ScriptCanBeDebugged, LogCategory::Generic);
    Report(MessageId::ScriptLoaded, LogCategory::Main);
    AppendLog({}, LogCategory::Main);

    m_loadLogCount = m_log.Count();
    m_usesGraphics = usesGraphics;
    return usesGraphics;
}

}  // namespace abacor

// LoadScript: reads one section of the project file into the script model and writes the load
// part of the log.
#include <string>
#include <utility>
#include <vector>

#include "abacor/common/text.h"
#include "abacor/script/project_file.h"
#include "abacor/script/script_session.h"
#include "abacor/script/script_text.h"
#include "drawing.h"
#include "log_sink.h"
#include "script_terms.h"

namespace abacor {

namespace {

// What the loader learns about a script on its way through the section.
struct LoadFlags {
    bool usesGraphics = false;
    bool debuggable = false;
    bool commandSeen = false;  // a DISPLAY, SET or drawing line, which aliases should precede
    bool aliasesLate = false;
    bool tooLong = false;  // the line table filled up
    // The project file lines the two messages after the section name: the first ALIAS line
    // after a command, and the last line that fitted into the table.
    int firstLateAliasLine = 0;
    int lastStoredLine = 0;
};

// The names of an ALIAS line are separated by ","; each is trimmed, and empty ones are skipped.
// A full table takes no more names and says nothing.
void DeclareAliases(AliasTable& aliases, std::string_view names) {
    ForEachField(names, [&](std::string_view piece) {
        if (aliases.Count() >= kMaxAliases) return false;
        const std::string_view name = TrimBlanks(piece);
        if (!name.empty()) aliases.Add(name);
        return true;
    });
}

// Acts on the command word of a line that holds more than blanks. Answers whether the line is
// stored: an ALIAS line declares its names instead, and a line with any other word is reported.
bool TakeLine(std::string_view line, int lineNumber, AliasTable& aliases, LoadFlags& flags,
              LogSink& log) {
    // The line is not trimmed before the word is taken: an indented line has an empty word.
    const auto [word, arguments] = SplitCommand(line);
    const std::string command = AsciiUpper(word);
    if (command == "DEBUG") {
        flags.debuggable = true;
    } else if (command == "DISPLAY" || command == "SET") {
        flags.commandSeen = true;
    } else if (command == "DRAW" || DrawCodeOfKeyword(command)) {
        flags.commandSeen = true;
        flags.usesGraphics = true;
    } else if (command == "ALIAS") {
        log.Report(MessageId::AliasList, arguments, LogCategory::AliasSet);
        DeclareAliases(aliases, arguments);
        if (flags.commandSeen && !flags.aliasesLate) {
            flags.aliasesLate = true;
            flags.firstLateAliasLine = lineNumber;
        }
        return false;
    } else {
        log.Report(MessageId::UnknownCommand, word, LogCategory::Errors);
        return false;
    }
    return true;
}

// Reads the section's lines up to the next header or the end of the file and stores those that
// hold a command, trimmed and with the aliases declared above them replaced, each with its line
// in the project file. A full line table stops the reading, whether or not more lines follow.
// What the log gets for a line carries that line's number.
LoadFlags ReadSection(LineReader& reader, std::vector<std::string>& lines,
                      std::vector<int>& fileLines, AliasTable& aliases, LogSink& log) {
    LoadFlags flags;
    std::string raw;
    while (lines.size() < kMaxScriptLines) {
        // The next header, whatever follows its "[", ends the section.
        if (!reader.ReadLine(raw) || TrimBlanks(raw).starts_with('[')) break;
        const std::string_view line = DropComment(raw);
        if (TrimBlanks(line).empty()) continue;
        log.SetFileLine(reader.LineNumber());
        if (!TakeLine(line, reader.LineNumber(), aliases, flags, log)) continue;
        std::string stored(TrimBlanks(line));
        aliases.ReplaceReferences(stored);
        lines.push_back(std::move(stored));
        fileLines.push_back(reader.LineNumber());
        flags.lastStoredLine = reader.LineNumber();
    }
    log.SetFileLine(0);
    flags.tooLong = lines.size() >= kMaxScriptLines;
    return flags;
}

}  // namespace

std::optional<bool> ScriptSession::LoadScript(const std::string& projectFilePath,
                                              std::string_view sectionName) {
    std::optional<LineReader> reader = FindSection(projectFilePath, sectionName);
    if (!reader) return std::nullopt;

    // A found section replaces the script as a whole: no error icon, no status caption, a new
    // log; the debug box shows again only for a DEBUG line.
    m_errorIconShown = false;
    m_statusCaption.clear();
    m_lines.clear();
    m_fileLines.clear();
    m_log.Clear();
    m_aliases.Clear();
    LogSink log(m_log);
    log.Append(FillMarker(MessageText(MessageId::LoadingScript), "$", sectionName),
               LogCategory::Main);

    const LoadFlags flags = ReadSection(*reader, m_lines, m_fileLines, m_aliases, log);
    // The two messages about the section as a whole name the line where it went wrong.
    if (flags.tooLong) {
        log.SetFileLine(flags.lastStoredLine);
        log.Report(MessageId::ScriptTooLong, LogCategory::Errors);
    }
    if (flags.aliasesLate) {
        log.SetFileLine(flags.firstLateAliasLine);
        log.Report(MessageId::AliasesNotAtBeginning, LogCategory::Errors);
    }
    log.SetFileLine(0);
    log.Report(MessageId::AliasCount, std::to_string(m_aliases.Count()), LogCategory::AliasSet);
    // The count of script lines takes the aliases in too.
    log.Report(MessageId::ScriptLineCount,
               std::to_string(m_aliases.Count() + m_lines.size()),
               LogCategory::Generic);
    if (flags.usesGraphics) log.Report(MessageId::ScriptUsesGraphics, LogCategory::Display);
    if (flags.debuggable) log.Report(MessageId::ScriptCanBeDebugged, LogCategory::Generic);
    log.Report(MessageId::ScriptLoaded, LogCategory::Main);
    log.Append({}, LogCategory::Main);

    m_debugBoxVisible = flags.debuggable;
    m_loadLogCount = m_log.Count();
    m_usesGraphics = flags.usesGraphics;
    return flags.usesGraphics;
}

}  // namespace abacor

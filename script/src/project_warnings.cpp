// The warnings of a project file: its sections and entries, then each script line as the loader
// would store it and a run would read it.
#include "abacor/script/project_warnings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>

#include "abacor/common/result.h"
#include "abacor/common/text.h"
#include "abacor/engine.h"
#include "abacor/script/alias_table.h"
#include "abacor/script/evaluator.h"
#include "abacor/script/line_reader.h"
#include "abacor/script/project_file.h"
#include "abacor/script/script_session.h"
#include "abacor/script/script_text.h"
#include "abacor/script/script_values.h"
#include "drawing.h"
#include "script_terms.h"

namespace abacor {

namespace {

// The alias texts hold names in this form, so CheckAliasLine finds an earlier declaration by
// searching for Quoted(name).
std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// "a", "a and b", "a, b and c".
std::string Listed(std::span<const std::string_view> names) {
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 == names.size() ? " and " : ", ";
        list += names[i];
    }
    return list;
}

// `upperWord` must already be upper case. ALIAS counts here although CheckSection handles it
// apart, so CheckNoCommand also catches an indented ALIAS.
bool IsCommandWord(std::string_view upperWord) {
    return upperWord == "DEBUG" || upperWord == "DISPLAY" || upperWord == "SET" ||
           upperWord == "DRAW" || upperWord == "ALIAS" || DrawCodeOfKeyword(upperWord);
}

// Only the prefix is upper-cased, so "var(" and "Var(" both match "VAR("; a text shorter than the
// prefix never matches.
bool StartsWithUpper(std::string_view text, std::string_view upperPrefix) {
    return text.size() >= upperPrefix.size() &&
           AsciiUpper(text.substr(0, upperPrefix.size())) == upperPrefix;
}

// A section as FindSection sees the file: a header line, the lines up to the next line that
// begins with "[", and that line when it is no header.
struct Section {
    std::string name;  // between the brackets, as written
    std::string key;   // the header as FindSection compares it
    int headerLine = 0;
    int firstLine = 0;  // the first line after the header
    int endLine = 0;    // the line after the last one of the section
};

// The file's lines, numbered from 1 as LineReader counts them.
class ProjectText {
public:
    // Goes through LineReader as FindSection does, so the mark, CR and encoding are handled alike;
    // a file that cannot be opened gives no lines.
    explicit ProjectText(const std::string& path) {
        LineReader reader{std::filesystem::path(path)};
        std::string line;
        while (reader.ReadLine(line)) m_lines.push_back(line);
    }

    int LineCount() const { return static_cast<int>(m_lines.size()); }
    const std::string& Line(int number) const {
        return m_lines[static_cast<std::size_t>(number - 1)];
    }

    // Any line whose first non-blank character is "[" ends a section, header or not, as the loop
    // of ReadProjectList also stops there.
    static bool EndsSection(std::string_view line) { return TrimBlanks(line).starts_with('['); }

    // Every header, in file order.
    std::vector<Section> Sections() const {
        std::vector<Section> sections;
        for (int number = 1; number <= LineCount(); ++number) {
            const std::string_view trimmed = TrimBlanks(Line(number));
            if (!trimmed.starts_with('[')) continue;
            // A "[" line closes the open section even when it is no header, so a stray line such
            // as "[note" ends it.
            if (!sections.empty() && sections.back().endLine == 0) sections.back().endLine = number;
            // Such a stray line starts no section; the lines after it belong to none until the
            // next header.
            if (trimmed.size() < 2 || !trimmed.ends_with(']')) continue;
            Section section;
            // Blanks inside the brackets stay: "[ Demo ]" gives the name " Demo " and the key "[
            // DEMO ]".
            section.name = trimmed.substr(1, trimmed.size() - 2);
            section.key = AsciiUpper(trimmed);
            section.headerLine = number;
            section.firstLine = number + 1;
            sections.push_back(std::move(section));
        }
        if (!sections.empty() && sections.back().endLine == 0)
            sections.back().endLine = LineCount() + 1;
        return sections;
    }

private:
    std::vector<std::string> m_lines;
};

// The header FindSection looks for when an entry names `section`.
std::string HeaderKey(std::string_view section) {
    // Trims and upper-cases the way FindSection does, so " demo " and "Demo" both give "[DEMO]",
    // which compares directly with Section::key.
    return "[" + AsciiUpper(TrimBlanks(section)) + "]";
}

// Collects the warnings of one file. Run moves the result out, so each Analyser serves a single
// Run.
class Analyser {
public:
    Analyser(const ProjectText& text, Evaluator& evaluator)
        : m_text(text), m_evaluator(evaluator) {}

    ProjectAnalysis Run(const std::string& path);

private:
    // Tags the warning with the header line of the section under check, so m_sectionLine must be
    // set before a section's checks start.
    void Warn(int line, std::string text) {
        m_analysis.warnings.push_back({line, m_sectionLine, std::move(text)});
    }

    void CheckEntries(const std::vector<ProjectEntry>& entries, const Section& projects,
                      const std::vector<Section>& sections);
    void CheckSection(const Section& section);
    void CheckLinesAfterEnd(const Section& section);

    // One line of a script, as the loader takes it.
    void CheckAliasLine(int line, std::string_view names);
    void CheckNoCommand(int line, std::string_view text);
    void CheckQuotedNames(int line, std::string_view term);
    void CheckDisplay(int line, std::string_view arguments);
    void CheckSet(int line, std::string_view arguments);
    void CheckDraw(int line, std::string_view command, std::string_view arguments);

    // The value a run would calculate for `term`, when that does not depend on the run: the term
    // reads no variable, draws no random number and holds no name in quotes.
    std::optional<std::string> Constant(std::string_view term) const;

    // Both are held by reference: the text and the evaluator must outlive the Analyser.
    const ProjectText& m_text;
    Evaluator& m_evaluator;
    ProjectAnalysis m_analysis;
    int m_sectionLine = 0;

    // The section being checked: its aliases so far, where each name was declared first, and
    // every name any ALIAS line of it declares.
    AliasTable m_aliases;
    std::map<std::string, int, std::less<>> m_declaredAt;
    std::map<std::string, int, std::less<>> m_declaredAnywhere;
    // Names already reported on the current line.
    std::set<std::string, std::less<>> m_reportedNames;
};

ProjectAnalysis Analyser::Run(const std::string& path) {
    const std::vector<Section> sections = m_text.Sections();
    std::map<std::string, int, std::less<>> firstOfKey;
    const Section* projects = nullptr;
    for (const Section& section : sections) {
        // emplace keeps the first line of each key, so a repeated header maps to its first
        // occurrence.
        firstOfKey.emplace(section.key, section.headerLine);
        // Only the first [Projects] header counts, since FindSection stops at the first one it
        // meets.
        if (!projects && section.key == "[PROJECTS]") projects = &section;
    }
    // The checks judge the very captions and sections ReadProjectList returns, including an empty
    // section caused by an "=" inside a comment.
    std::vector<ProjectEntry> entries = ReadProjectList(path);
    if (!entries.empty()) entries.pop_back();  // the closing separator is no line of the file
    if (projects) {
        m_sectionLine = projects->headerLine;
        CheckEntries(entries, *projects, sections);
        CheckLinesAfterEnd(*projects);
    }

    // The sections the entries choose, as FindSection finds them.
    std::set<std::string, std::less<>> chosen;
    for (const ProjectEntry& entry : entries) {
        const std::string_view section = TrimBlanks(entry.section);
        // "-" and an empty section choose nothing; the keys are built like Section::key so they
        // compare directly.
        if (!section.empty() && section != "-") chosen.insert(HeaderKey(section));
    }
    for (const Section& section : sections) {
        if (&section == projects) continue;
        m_sectionLine = section.headerLine;
        const int first = firstOfKey.at(section.key);
        // A later header with a key seen before: FindSection stops at the first, so this copy gets
        // one warning and none of its lines are checked.
        if (first != section.headerLine) {
            Warn(section.headerLine,
                 "section [" + section.name + "] again: only the first one, at line " +
                     std::to_string(first) + ", is ever read");
            continue;
        }
        // The key keeps the inner blanks, e.g. "[ A ]", while HeaderKey trims an entry's name to
        // "[A]", so the two never match.
        if (TrimBlanks(section.name) != section.name) {
            Warn(section.headerLine,
                 "the blanks inside the brackets belong to the name, so no entry can choose "
                 "section [" +
                     section.name + "]");
            continue;
        }
        // An unused section is still checked, so its problems show before an entry comes to use
        // it.
        if (!chosen.contains(section.key))
            Warn(section.headerLine, "no entry of [Projects] uses section [" + section.name + "]");
        CheckSection(section);
        CheckLinesAfterEnd(section);
    }
    // The warnings of [Projects] and of the lines after each section come out of file order; a
    // stable sort by file line keeps the order of warnings on one line.
    std::ranges::stable_sort(m_analysis.warnings, {}, &ProjectWarning::fileLine);
    return std::move(m_analysis);
}

void Analyser::CheckEntries(const std::vector<ProjectEntry>& entries, const Section& projects,
                            const std::vector<Section>& sections) {
    // The entries are the lines that hold something besides a comment, in order.
    for (int line = projects.firstLine;
         line < projects.endLine && m_analysis.entryLines.size() < entries.size();
         ++line) {
        // This is the same test ReadProjectList uses to skip a line, so lines and entries stay
        // paired.
        if (!TrimBlanks(DropComment(m_text.Line(line))).empty())
            m_analysis.entryLines.push_back(line);
    }
    for (std::size_t i = 0; i < m_analysis.entryLines.size(); ++i) {
        const ProjectEntry& entry = entries[i];
        const int line = m_analysis.entryLines[i];
        const std::string_view text = TrimBlanks(DropComment(m_text.Line(line)));
        if (text.find_first_not_of('-') == std::string_view::npos) continue;  // a separator
        const std::string_view section = TrimBlanks(entry.section);
        if (section == "-") continue;  // an entry that does nothing on purpose
        if (section.empty()) {
            // Both "Tools" with no "=" and "Tools =" end up here, because either one leaves the
            // section empty.
            Warn(line,
                 "entry " + Quoted(entry.caption) +
                     " names no section after an \"=\": choosing it does nothing");
            continue;
        }
        const std::string key = HeaderKey(section);
        // All sections are searched, duplicates and [Projects] included, because FindSection would
        // find any of them.
        if (std::ranges::none_of(sections, [&](const Section& s) { return s.key == key; }))
            Warn(line,
                 "entry " + Quoted(entry.caption) + ": the file has no section [" +
                     std::string(section) + "], so choosing it does nothing");
    }
}

// A line that begins with "[" but is no header ends the section all the same; what follows it
// up to the next header is never read.
void Analyser::CheckLinesAfterEnd(const Section& section) {
    const int end = section.endLine;
    // A section that runs to the end of the file has nothing after it.
    if (end > m_text.LineCount()) return;
    const std::string_view trimmed = TrimBlanks(m_text.Line(end));
    // The line that ended the section is the next header, so nothing is cut off.
    if (trimmed.size() >= 2 && trimmed.ends_with(']')) return;  // the next header
    // Gives one warning per section, set on the stray "[" line, and only when some line before the
    // next "[" line holds more than a comment.
    for (int line = end + 1; line <= m_text.LineCount(); ++line) {
        if (ProjectText::EndsSection(m_text.Line(line))) return;
        if (TrimBlanks(DropComment(m_text.Line(line))).empty()) continue;
        Warn(end,
             "this line begins with \"[\" and ends section [" + section.name +
                 "]: the lines after it, up to the next section, are never read");
        return;
    }
}

void Analyser::CheckSection(const Section& section) {
    // Aliases belong to one section: the tables start empty for each section.
    m_aliases.Clear();
    m_declaredAt.clear();
    m_declaredAnywhere.clear();
    // Every name declared anywhere in the section, for a reference above its ALIAS line.
    for (int line = section.firstLine; line < section.endLine; ++line) {
        const auto [word, names] = SplitCommand(DropComment(m_text.Line(line)));
        if (AsciiUpper(word) != "ALIAS") continue;
        // A name on several ALIAS lines keeps its first line, since emplace does not overwrite;
        // returning true goes on to the next field.
        ForEachField(names, [&](std::string_view piece) {
            const std::string_view name = TrimBlanks(piece);
            if (!name.empty()) m_declaredAnywhere.emplace(name, line);
            return true;
        });
    }

    // Counts the lines that would be stored; the lines after the kMaxScriptLines-th stored one are
    // not checked.
    std::size_t stored = 0;
    for (int line = section.firstLine; line < section.endLine && stored < kMaxScriptLines; ++line) {
        const std::string_view text = DropComment(m_text.Line(line));
        if (TrimBlanks(text).empty()) continue;
        const auto [word, arguments] = SplitCommand(text);
        const std::string command = AsciiUpper(word);
        // ALIAS lines are not stored, but their names change how the lines below them are stored.
        if (command == "ALIAS") {
            CheckAliasLine(line, arguments);
            continue;
        }
        if (!IsCommandWord(command)) {
            CheckNoCommand(line, text);
            continue;
        }
        ++stored;
        // The stored form is the trimmed line without its comment and with alias references
        // replaced, so only the aliases declared above this line take effect.
        std::string storedLine(TrimBlanks(text));
        m_aliases.ReplaceReferences(storedLine);
        // Each line reports a quoted name at most once across all its terms.
        m_reportedNames.clear();
        // A run takes the word and the arguments again from the stored line.
        const auto [runWord, runArguments] = SplitCommand(storedLine);
        // DEBUG gets no check; every other word left is DRAW or a draw keyword.
        if (command == "DISPLAY")
            CheckDisplay(line, runArguments);
        else if (command == "SET")
            CheckSet(line, runArguments);
        else if (command != "DEBUG")
            CheckDraw(line, command, runArguments);
    }
}

void Analyser::CheckAliasLine(int line, std::string_view names) {
    ForEachField(names, [&](std::string_view piece) {
        // Past kMaxAliases names, the rest of the line is dropped: returning false ends the walk
        // over the fields.
        if (m_aliases.Count() >= kMaxAliases) return false;
        const std::string_view name = TrimBlanks(piece);
        // Empty fields, as in "a,,b", take no slot.
        if (name.empty()) return true;
        const auto [first, isNew] = m_declaredAt.try_emplace(std::string(name), line);
        if (!isNew) {
            // The index of the first declaration among the alias texts is its var number: "ALIAS
            // a, b, a" warns that 'a' stays var(0) and var(2) gets no name.
            const auto earlier = std::ranges::find(m_aliases.Texts(), Quoted(name));
            Warn(line,
                 "alias " + std::string(name) + " is declared again (first at line " +
                     std::to_string(first->second) + "): " + Quoted(name) + " stays var(" +
                     std::to_string(earlier - m_aliases.Texts().begin()) + "), and var(" +
                     std::to_string(m_aliases.Count()) + ") gets no name");
        }
        // A repeated name is added too, so it uses up a slot and every later name moves up by one.
        m_aliases.Add(name);
        return true;
    });
}

// A line whose word the loader does not know; it is reported as an error. Where it is a command
// but for the blanks or tabs in front of it, or a tab after its word, say so.
void Analyser::CheckNoCommand(int line, std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    const std::string_view rest = text.substr(start);
    const std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
    // Only a line that would otherwise be a command is explained; other unknown words get no
    // warning here.
    if (!IsCommandWord(AsciiUpper(word))) return;
    if (start > 0) {
        Warn(line,
             "the blanks or tabs in front of " + std::string(word) +
                 " make this line no command: it is left out");
    } else if (rest.size() > word.size() && rest[word.size()] == '\t') {
        Warn(line,
             "a command word ends at a blank, not at a tab: this line is no " + AsciiUpper(word) +
                 " command and is left out");
    }
}

// Names in single quotes left in a term after the aliases were replaced: no ALIAS above the line
// declares them, and the engine cannot read them.
void Analyser::CheckQuotedNames(int line, std::string_view term) {
    // Takes the quotes in pairs: "'a'+'b'" gives a and b; a last quote without a partner ends the
    // walk.
    std::size_t open = term.find('\'');
    while (open != std::string_view::npos) {
        const std::size_t close = term.find('\'', open + 1);
        if (close == std::string_view::npos) return;
        const std::string_view name = term.substr(open + 1, close - open - 1);
        open = term.find('\'', close + 1);
        // emplace fails for a name already reported on this line, so each name is warned about
        // once.
        if (name.empty() || !m_reportedNames.emplace(name).second) continue;
        const auto later = m_declaredAnywhere.find(name);
        // A name declared on a later line of the same section is told apart from one that no ALIAS
        // declares.
        if (later != m_declaredAnywhere.end() && later->second > line) {
            Warn(line,
                 Quoted(name) + " is used above the ALIAS line that declares it (line " +
                     std::to_string(later->second) + "), so it stays as written");
        } else {
            Warn(line, "no ALIAS declares " + Quoted(name) + ", so it stays as written");
        }
    }
}

std::optional<std::string> Analyser::Constant(std::string_view term) const {
    const std::string upper = AsciiUpper(term);
    // This is a plain substring test: VAR or RND anywhere in the upper-case term, even inside a
    // longer word, or any quote, leaves the term unchecked.
    if (upper.find("VAR") != std::string::npos || upper.find("RND") != std::string::npos ||
        term.find('\'') != std::string_view::npos)
        return std::nullopt;
    return m_evaluator.Term(term, {});
}

void Analyser::CheckDisplay(int line, std::string_view arguments) {
    // The first field picks the line and the second the binding; further fields are not looked at.
    const auto [lineTerm, afterLine] = SplitField(arguments);
    const std::string_view binding = SplitField(afterLine).first;
    CheckQuotedNames(line, lineTerm);
    CheckQuotedNames(line, binding);

    if (!lineTerm.empty()) {
        if (const std::optional<std::string> value = Constant(lineTerm)) {
            if (!HasValue(*value)) {
                Warn(line,
                     "the display line " + std::string(lineTerm) +
                         " gives no value: the next free line is used");
            } else if (const double number = std::floor(ReadNumber(*value));
                       number < 0 || number >= kNamedDisplayLines) {
                Warn(line,
                     "display line " + *value + " is outside 0 to 31: the next free line is used");
            }
        }
    }

    // No binding, "-", or a quoted name that CheckQuotedNames already reported leaves nothing to
    // check.
    if (binding.empty() || TrimBlanks(binding) == "-" ||
        binding.find('\'') != std::string_view::npos)
        return;
    // The binding is taken as written: "VAR(3)" gets the first warning, and a text that does not
    // start with var( at all gets the second.
    if (!binding.starts_with("var(") || !binding.ends_with(')')) {
        if (StartsWithUpper(TrimBlanks(binding), "VAR("))
            Warn(line,
                 "the binding " + std::string(binding) +
                     " binds nothing: it must be written var(...) in lower case, with no blanks "
                     "around it");
        else
            Warn(line, "the binding " + std::string(binding) + " is no var(...): it binds nothing");
        return;
    }
    // Cuts off "var(" and ")": "var(-1)" leaves "-1", which is out of range; a term with no value
    // counts as -1 and is warned about too.
    const std::string_view term = binding.substr(4, binding.size() - 5);
    if (const std::optional<std::string> value = Constant(term)) {
        const double number = HasValue(*value) ? std::floor(ReadNumber(*value)) : -1;
        if (number < 0 || number >= kNamedDisplayLines)
            Warn(line,
                 "the binding " + std::string(binding) +
                     " binds nothing: only var(0) to var(31) can be bound");
    }
}

void Analyser::CheckSet(int line, std::string_view arguments) {
    CheckQuotedNames(line, arguments);
    // The first "!=" splits the targets from the term: "var(0),var(1)!=2" gives the targets
    // "var(0),var(1)" and the term "2".
    const std::size_t assign = arguments.find("!=");
    if (assign == std::string_view::npos) {
        Warn(line, "SET without \"!=\" does nothing");
        return;
    }
    const std::string_view term = arguments.substr(assign + 2);
    if (term.empty()) {
        Warn(line, "SET with nothing after \"!=\" does nothing");
        return;
    }
    // A constant term with no value sets nothing, so its targets are not looked at; a term that is
    // not constant passes.
    if (const std::optional<std::string> value = Constant(term);
        value && (value->empty() || !HasValue(*value))) {
        Warn(line, "the term " + std::string(term) + " gives no value: this SET sets nothing");
        return;
    }
    ForEachField(arguments.substr(0, assign), [&](std::string_view target) {
        // The prefix may be in any case but nothing may precede it, and "var()" is the shortest
        // form that counts.
        const bool varForm =
            target.size() >= 5 && StartsWithUpper(target, "VAR(") && target.ends_with(')');
        if (!varForm) {
            if (target.empty())
                Warn(line, "an empty SET target is skipped");
            else if (StartsWithUpper(TrimBlanks(target), "VAR("))
                Warn(line,
                     "the SET target \"" + std::string(target) +
                         "\" has blanks around it and is skipped");
            else if (target.find('\'') == std::string_view::npos)
                Warn(line,
                     "the SET target " + std::string(target) + " is no var(...) and is skipped");
            return true;
        }
        const std::string_view index = target.substr(4, target.size() - 5);
        if (const std::optional<std::string> value = Constant(index)) {
            // Unlike a display line, the index is not floored; no value counts as -1, below the
            // range.
            const double number = HasValue(*value) ? ReadNumber(*value) : -1;
            if (number < 0 || number >= kReadableVariables)
                Warn(line,
                     "the SET target " + std::string(target) +
                         " is outside var(0) to var(32766) and is not set");
        }
        return true;
    });
}

void Analyser::CheckDraw(int line, std::string_view command, std::string_view arguments) {
    // The fields as a run reads them: a keyword's line runs as DRAW code, arguments.
    std::vector<std::string_view> fields;
    std::string code;
    std::string name(command);
    // A keyword's line runs as DRAW with the keyword's code in front, so its arguments start at
    // field 1, just as for DRAW.
    if (command != "DRAW") {
        code = std::to_string(*DrawCodeOfKeyword(command));
        fields.emplace_back(code);
    }
    ForEachField(arguments, [&](std::string_view field) {
        fields.push_back(field);
        // At most 255 fields are kept, the code included: the walk stops once the 255th is stored.
        return fields.size() < 255;
    });
    CheckQuotedNames(line, arguments);
    // Field 0 is read as a plain number, not evaluated as a term.
    const std::optional<DrawFields> rules = DrawFieldsOfCode(ReadNumber(fields.front()));
    if (!rules) return;  // a run reports it as an unknown draw method
    if (command == "DRAW") name += " " + std::to_string(rules->code);

    const auto value = [&](std::size_t field) -> std::optional<std::string> {
        // Each field is checked wrapped in int((...)*100)/100, so it fails here when that wrapped
        // term gives no value.
        return Constant("int((" + std::string(fields[field]) + ")*100)/100");
    };
    std::vector<std::string_view> absent;
    std::vector<std::string_view> empty;
    std::vector<std::string_view> failing;
    // Field 0 is the code, already valid by now. Sorting the fields into three lists lets one
    // warning name every field of a kind.
    for (const std::size_t field : rules->required) {
        if (field == 0) continue;
        if (field >= fields.size())
            absent.push_back(rules->names[field]);
        else if (TrimBlanks(fields[field]).empty())
            empty.push_back(rules->names[field]);
        else if (const std::optional<std::string> result = value(field);
                 result && (result->empty() || !HasValue(*result)))
            failing.push_back(rules->names[field]);
    }
    if (!absent.empty()) Warn(line, name + " has no " + Listed(absent) + ": it draws nothing");
    if (!empty.empty()) Warn(line, name + " has an empty " + Listed(empty) + ": it draws nothing");
    if (!failing.empty())
        Warn(line,
             "the " + Listed(failing) + " of " + name + (failing.size() == 1 ? " gives" : " give") +
                 " no value: it draws nothing");
    // count includes the code: with a count of 3 and 5 fields, names 1 and 2 are listed and "the 2
    // fields after them are ignored".
    if (fields.size() > rules->count) {
        const std::size_t extra = fields.size() - rules->count;
        Warn(line,
             name + " reads " + Listed(std::span(rules->names).subspan(1, rules->count - 1)) +
                 ": the " + (extra == 1 ? "field" : std::to_string(extra) + " fields") +
                 " after them " + (extra == 1 ? "is" : "are") + " ignored");
    }

    const std::size_t colour = rules->colourField;
    if (colour >= fields.size()) return;  // no colour: black, as meant
    if (TrimBlanks(fields[colour]).empty()) {
        Warn(line, name + " has an empty colour: it draws in black");
    } else if (const std::optional<std::string> result = value(colour)) {
        // Only a value from 0 to 15 passes: 15.5 gives a warning, and so does a term with no
        // value.
        const bool ok = !result->empty() && HasValue(*result);
        const double number = ReadNumber(*result);
        if (!ok || number < 0 || number > 15)
            Warn(line,
                 "the colour " + std::string(fields[colour]) +
                     " is outside the palette, 0 to 15: " + name + " draws in black");
    }
}

}  // namespace

// The file is read here into ProjectText and read again by ReadProjectList inside Run; both go
// through LineReader, so their lines match.
ProjectAnalysis AnalyseProject(const std::string& projectFilePath) {
    const ProjectText text(projectFilePath);
    return Analyser(text, EngineEvaluator()).Run(projectFilePath);
}

}  // namespace abacor

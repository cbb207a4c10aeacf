#pragma once
// One run of a loaded script, line by line: the commands DISPLAY and SET (script_run.cpp) and the
// drawing commands (drawing.cpp). A run changes the script values, fills the display list, draws
// on the canvas and writes its part of the log; ScriptSession::RunScript starts and ends it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "abacor/script/alias_table.h"
#include "abacor/script/canvas.h"
#include "abacor/script/display_list.h"
#include "abacor/script/evaluator.h"
#include "abacor/script/script_values.h"
#include "log_sink.h"

namespace abacor {

// One field of a DRAW line: its value, rounded down to two decimals by the engine, and whether
// that is a value at all.
struct DrawField {
    std::string value;
    bool ok = false;

    double Number() const;
};

class ScriptRun {
public:
    ScriptRun(ScriptValues& values, const AliasTable& aliases, Evaluator& evaluator,
              DisplayList& list, Canvas& canvas, LogSink& log)
        : m_values(values),
          m_aliases(aliases),
          m_evaluator(evaluator),
          m_list(list),
          m_canvas(canvas),
          m_log(log) {}

    // Executes one stored line: DISPLAY, SET, DRAW or a drawing keyword. Any other word (DEBUG)
    // does nothing.
    void Execute(std::string_view storedLine);

    // The next free display line: one past the last line added to the list.
    int CurrentLine() const { return m_currentLine; }

private:
    std::string Calculate(std::string_view term) const;

    // DISPLAY line, binding, label, template.
    void Display(std::string_view arguments);
    int DisplayTarget(std::string_view lineTerm);
    void Bind(std::size_t slot, std::string_view binding);
    void PutLine(int target, std::string_view text);

    // SET targets!=term.
    void Set(std::string_view arguments);
    void SetTarget(std::string_view indexTerm, const std::string& value);

    // DRAW code, fields... `storedLine` is the line as stored, which an unknown code reports.
    void Draw(std::string_view arguments, std::string_view storedLine);
    std::size_t ReadDrawFields(std::string_view arguments);

    ScriptValues& m_values;
    const AliasTable& m_aliases;
    Evaluator& m_evaluator;
    DisplayList& m_list;
    Canvas& m_canvas;
    LogSink& m_log;

    int m_currentLine = 0;
    // The display lines a DISPLAY has written in this run.
    std::array<bool, kDisplaySlots> m_written{};

    // Kept from one drawing line to the next, so that their buffers are reused.
    std::string m_drawLine;
    std::string m_term;
    std::vector<DrawField> m_fields;
};

}  // namespace abacor

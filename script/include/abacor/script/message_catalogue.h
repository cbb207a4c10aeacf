#pragma once
// The full release's numbered texts: window title, credits, mode names, log captions, editor
// prompts and every message of the script subsystem. Filling their markers is the caller's work.

#include <array>
#include <string>
#include <string_view>

namespace abacor {

// One name per catalogue entry; the number is the entry's id in the catalogue.
enum class MessageId : int {
    // The window and the Info page. 103 to 109 are the credits.
    WindowTitle = 100,
    GuiVersion = 101,      // "$": the version
    GuiVersionBeta = 102,  // "$": the version, "%": the beta number
    GuiCopyright = 103,
    Homepage = 104,
    Email = 105,
    Thanks = 106,
    Credit1 = 107,
    Credit2 = 108,
    Credit3 = 109,
    SimpleCalculator = 110,
    AdvancedCalculator = 111,
    GraphMode = 112,
    Info = 113,
    DebugMode = 120,
    ScriptLog = 121,
    LogGeneric = 122,
    LogAliasSet = 123,
    LogDisplay = 124,
    LogErrors = 125,
    // The prompts of the saved-values editor.
    EnterValueTitle = 210,
    EnterValuePrompt = 211,
    EnterFunctionTitle = 212,
    EnterFunctionPrompt = 213,
    // Loading a script.
    LoadingScript = 300,
    UnknownCommand = 301,
    ScriptTooLong = 302,
    AliasesNotAtBeginning = 303,
    AliasCount = 304,
    ScriptLineCount = 305,
    ScriptUsesGraphics = 306,
    ScriptCanBeDebugged = 307,
    AliasList = 308,
    ScriptLoaded = 309,
    // The project file changed under a script shown: why it cannot be shown, or why a value
    // entered meanwhile was not used.
    ProjectFileUnreadable = 310,  // "$": the system's reason
    NoProjectsSection = 311,
    EntryMissing = 312,    // "$": the entry's caption
    SectionMissing = 313,  // "$": the section name
    ValueNotUsed = 314,    // "$": the display line
    // Running a script.
    ExecutingScript = 320,
    ResettingVariables = 321,
    InternalError = 326,
    ScriptExecuted = 327,
    ScriptAborted = 328,
    ErrorCount = 329,
    // The display lines.
    Displaying = 330,
    DisplayingSet = 331,
    DisplayingCalculated = 332,
    DisplayMaximumReached = 335,
    DisplayLineOverwritten = 336,
    DisplayInvalidLine = 337,  // "%" before "$"
    DisplayingSeparator = 339,
    // Setting variables.
    SetValue = 340,
    SetValueWithPrevious = 341,
    SetValueUnchanged = 342,
    EmptyValue = 343,
    SetInvalidIndex = 344,
    // Drawing.
    UnknownDrawMethod = 350,
    DrawDescription = 400,
    DrawInformation = 401,
    DrawPixel = 410,
    DrawPoint = 411,
    DrawLine = 420,
    DrawRectangle = 421,
    DrawFilledRectangle = 422,
    DrawCircle = 430,
    DrawEllipse = 439,
    DrawFunction = 490,
};

// Every entry of the catalogue, in increasing order.
inline constexpr std::array kMessageIds = {
    MessageId::WindowTitle,
    MessageId::GuiVersion,
    MessageId::GuiVersionBeta,
    MessageId::GuiCopyright,
    MessageId::Homepage,
    MessageId::Email,
    MessageId::Thanks,
    MessageId::Credit1,
    MessageId::Credit2,
    MessageId::Credit3,
    MessageId::SimpleCalculator,
    MessageId::AdvancedCalculator,
    MessageId::GraphMode,
    MessageId::Info,
    MessageId::DebugMode,
    MessageId::ScriptLog,
    MessageId::LogGeneric,
    MessageId::LogAliasSet,
    MessageId::LogDisplay,
    MessageId::LogErrors,
    MessageId::EnterValueTitle,
    MessageId::EnterValuePrompt,
    MessageId::EnterFunctionTitle,
    MessageId::EnterFunctionPrompt,
    MessageId::LoadingScript,
    MessageId::UnknownCommand,
    MessageId::ScriptTooLong,
    MessageId::AliasesNotAtBeginning,
    MessageId::AliasCount,
    MessageId::ScriptLineCount,
    MessageId::ScriptUsesGraphics,
    MessageId::ScriptCanBeDebugged,
    MessageId::AliasList,
    MessageId::ScriptLoaded,
    MessageId::ProjectFileUnreadable,
    MessageId::NoProjectsSection,
    MessageId::EntryMissing,
    MessageId::SectionMissing,
    MessageId::ValueNotUsed,
    MessageId::ExecutingScript,
    MessageId::ResettingVariables,
    MessageId::InternalError,
    MessageId::ScriptExecuted,
    MessageId::ScriptAborted,
    MessageId::ErrorCount,
    MessageId::Displaying,
    MessageId::DisplayingSet,
    MessageId::DisplayingCalculated,
    MessageId::DisplayMaximumReached,
    MessageId::DisplayLineOverwritten,
    MessageId::DisplayInvalidLine,
    MessageId::DisplayingSeparator,
    MessageId::SetValue,
    MessageId::SetValueWithPrevious,
    MessageId::SetValueUnchanged,
    MessageId::EmptyValue,
    MessageId::SetInvalidIndex,
    MessageId::UnknownDrawMethod,
    MessageId::DrawDescription,
    MessageId::DrawInformation,
    MessageId::DrawPixel,
    MessageId::DrawPoint,
    MessageId::DrawLine,
    MessageId::DrawRectangle,
    MessageId::DrawFilledRectangle,
    MessageId::DrawCircle,
    MessageId::DrawEllipse,
    MessageId::DrawFunction,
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

// The warnings for lines that load and run without an error but silently do nothing, or less
// than they seem to, each with the project file line it is about.
#include "abacor/script/project_warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "temp_folder.h"

namespace abacor {
namespace {

// A warning's line and text.
using Warnings = std::vector<std::pair<int, std::string>>;

// One file to analyse, named for failure messages, with the warnings it must give in order.
struct Case {
    const char* name;
    std::string file;
    Warnings warnings;
};

// Keeps only each warning's file line and text, so cases need not state the other value
// ProjectWarning holds.
Warnings WarningsOf(const ProjectAnalysis& analysis) {
    Warnings warnings;
    for (const ProjectWarning& warning : analysis.warnings)
        warnings.emplace_back(warning.fileLine, warning.text);
    return warnings;
}

// A project file whose one entry S chooses the section S, on line 3; its body starts on line 4.
std::string Script(const std::string& body) {
    return "[Projects]\r\nS=S\r\n[S]\r\n" + body;
}

// Each case is analysed in a fresh folder, and its whole ordered list of warnings must match, so
// an extra or missing warning fails the case.
void ExpectWarnings(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        TempFolder folder;
        EXPECT_EQ(WarningsOf(AnalyseProject(folder.Write("p.abk", c.file))), c.warnings) << c.name;
    }
}

// Only quoted names are checked, and letter case counts: after ALIAS r, 'R' is warned about, while
// the bare R on the same line is not. A name used above its ALIAS line is reported together with
// the line that declares it. Quotes inside a DISPLAY label or template are plain text and are
// never checked as names.
TEST(ProjectWarningsTest, NamesInQuotesThatNoAliasDeclares) {
    ExpectWarnings({
        {"undeclared",
         Script("ALIAS a\r\nSET 'a'!='b'+'b'*2\r\n"),
         {{5, "no ALIAS declares 'b', so it stays as written"}}},
        {"declared further down",
         Script("SET var(0)!='c'\r\nALIAS c\r\nSET 'c'!=1\r\n"),
         {{4,
           "'c' is used above the ALIAS line that declares it (line 5), so it stays as written"}}},
        {"letter case counts",
         Script("ALIAS r\r\nDISPLAY 0,'R',R,!$\r\n"),
         {{5, "no ALIAS declares 'R', so it stays as written"}}},
        {"in a drawing",
         Script("CIRCLE 0,0,'r'\r\n"),
         {{4, "no ALIAS declares 'r', so it stays as written"}}},
        // Labels and templates are texts: quotes in them are no names.
        {"label and template", Script("DISPLAY ,,It's 'quoted',the 'value' !$\r\n"), {}},
        {"declared", Script("ALIAS a\r\nSET 'a'!=1\r\nDISPLAY 0,'a',A,!$\r\n"), {}},
    });
}

// Missing fields are named in order, an empty or valueless field is reported as such, and extra
// fields are counted. The command word is shown in upper case, as "eel" becomes "EEL", and a DRAW
// code is part of that name. A comma at the end leaves an empty colour, which draws black instead
// of nothing. Fields holding variables, aliases or rnd are not evaluated, so they never warn.
TEST(ProjectWarningsTest, DrawingLinesWithFieldsMissingOrLeftOver) {
    ExpectWarnings({
        {"a field missing", Script("LINE 0,0,10\r\n"), {{4, "LINE has no y2: it draws nothing"}}},
        {"several missing",
         Script("eel 0,0,10,4\r\n"),
         {{4, "EEL has no start, end and aspect: it draws nothing"}}},
        {"an empty field",
         Script("RECT 0,,10,10\r\n"),
         {{4, "RECT has an empty y1: it draws nothing"}}},
        {"a field without a value",
         Script("CIRCLE 0,0,red\r\n"),
         {{4, "the r of CIRCLE gives no value: it draws nothing"}}},
        {"one field too many",
         Script("PIXEL 1,1,2,3\r\n"),
         {{4, "PIXEL reads x, y and colour: the field after them is ignored"}}},
        {"a DRAW line with more",
         Script("DRAW 20,0,0,1,1,4,5,6\r\n"),
         {{4, "DRAW 20 reads x1, y1, x2, y2 and colour: the 2 fields after them are ignored"}}},
        {"a comma at the end",
         Script("LINE 0,0,1,1,\r\n"),
         {{4, "LINE has an empty colour: it draws in black"}}},
        // Unknown codes and labels are errors of the run, not warnings.
        {"unknown code", Script("DRAW 5,1,1\r\nLABEL 1,1,x\r\n"), {}},
        {"complete",
         Script("POINT 0,0\r\nLINE 0,0,1,1,4\r\nEEL 0,0,5,1,0,3,1\r\nFUNCTION 0,0,1,1,2,0,1,x\r\n"),
         {}},
        // What depends on the run is not calculated.
        {"variables", Script("ALIAS r\r\nCIRCLE 0,0,'r'\r\nLINE var(1),0,rnd(1),0\r\n"), {}},
    });
}

TEST(ProjectWarningsTest, ColoursOutsideThePalette) {
    ExpectWarnings({
        {"16",
         Script("PIXEL 1,1,16\r\n"),
         {{4, "the colour 16 is outside the palette, 0 to 15: PIXEL draws in black"}}},
        {"negative",
         Script("CIRCLE 0,0,5,-1\r\n"),
         {{4, "the colour -1 is outside the palette, 0 to 15: CIRCLE draws in black"}}},
        {"calculated",
         Script("DRAW 11,0,0,2*8\r\n"),
         {{4, "the colour 2*8 is outside the palette, 0 to 15: DRAW 11 draws in black"}}},
        {"no value",
         Script("LINE 0,0,1,1,red\r\n"),
         {{4, "the colour red is outside the palette, 0 to 15: LINE draws in black"}}},
        {"in the palette", Script("CIRCLE 0,0,5,15\r\nCIRCLE 0,0,5,0\r\nPIXEL 0,0,14.99\r\n"), {}},
        {"a variable", Script("CIRCLE 0,0,5,var(0)\r\n"), {}},
    });
}

// Display lines run from 0 to 31 and bindings from var(0) to var(31), so 31 gives no warning on
// either. A binding must be a lower-case var(...) with no blanks, and the warning quotes it as
// written, leading blank included. A SET target, by contrast, accepts VAR in upper case and is
// only checked against var(0) to var(32766).
TEST(ProjectWarningsTest, DisplayAndSetTargetsOutOfRange) {
    ExpectWarnings({
        {"display line",
         Script("DISPLAY 40,,x\r\nDISPLAY -1,,y\r\nDISPLAY 31,,z\r\n"),
         {{4, "display line 40 is outside 0 to 31: the next free line is used"},
          {5, "display line -1 is outside 0 to 31: the next free line is used"}}},
        {"bound variable",
         Script("DISPLAY 0,var(32),x,!$\r\nDISPLAY 1,var(31),y,!$\r\n"),
         {{4, "the binding var(32) binds nothing: only var(0) to var(31) can be bound"}}},
        {"binding in upper case or with blanks",
         Script("DISPLAY 0,VAR(0),x,!$\r\nDISPLAY 1, var(1),y,!$\r\n"),
         {{4,
           "the binding VAR(0) binds nothing: it must be written var(...) in lower case, with no "
           "blanks around it"},
          {5,
           "the binding  var(1) binds nothing: it must be written var(...) in lower case, with no "
           "blanks around it"}}},
        {"binding of another kind",
         Script("DISPLAY 0,x,x,!$\r\n"),
         {{4, "the binding x is no var(...): it binds nothing"}}},
        {"separator and label", Script("DISPLAY 0,-\r\nDISPLAY 1, - \r\nDISPLAY ,,Label\r\n"), {}},
        {"set index",
         Script("SET var(40000)!=1\r\nSET VAR(-1)!=1\r\nSET var(32766)!=1\r\n"),
         {{4, "the SET target var(40000) is outside var(0) to var(32766) and is not set"},
          {5, "the SET target VAR(-1) is outside var(0) to var(32766) and is not set"}}},
    });
}

// One line can give several warnings, one for each skipped target, in the order the targets appear
// and all carrying that same line.
TEST(ProjectWarningsTest, SetLinesThatSetNothing) {
    ExpectWarnings({
        {"no !=", Script("SET var(0)=5\r\n"), {{4, "SET without \"!=\" does nothing"}}},
        {"no term",
         Script("SET var(0)!=\r\n"),
         {{4, "SET with nothing after \"!=\" does nothing"}}},
        {"no value",
         Script("SET var(0)!=2*\r\n"),
         {{4, "the term 2* gives no value: this SET sets nothing"}}},
        {"a target with a blank",
         Script("SET var(0), var(1)!=1\r\n"),
         {{4, "the SET target \" var(1)\" has blanks around it and is skipped"}}},
        {"targets of other kinds",
         Script("SET x,,var(0)!=1\r\n"),
         {{4, "the SET target x is no var(...) and is skipped"},
          {4, "an empty SET target is skipped"}}},
    });
}

// Only lines that would be a command but for blanks or tabs in front, or a tab after the word, are
// warned about. A word that is no command at all gives no warning.
TEST(ProjectWarningsTest, LinesThatAreCommandsButForTheirStart) {
    ExpectWarnings({
        {"blanks",
         Script("  SET var(0)!=1\r\n"),
         {{4, "the blanks or tabs in front of SET make this line no command: it is left out"}}},
        {"a tab",
         Script("\tdisplay ,,x\r\n"),
         {{4, "the blanks or tabs in front of display make this line no command: it is left out"}}},
        {"a tab after the word",
         Script("SET\tvar(0)!=1\r\n"),
         {{4,
           "a command word ends at a blank, not at a tab: this line is no SET command and is "
           "left out"}}},
        // Words that are no command are errors, and nothing more is said.
        {"no command", Script("  Oops\r\nOops\r\n"), {}},
    });
}

// Aliases take variables by their position across all ALIAS lines, so in "a, b, a" the repeated a
// would take var(2). The first declaration keeps its variable, and the warning names the line it
// came from. Names differ by letter case, so "a" and "A" are two aliases.
TEST(ProjectWarningsTest, AliasesDeclaredTwice) {
    ExpectWarnings({
        {"one line",
         Script("ALIAS a, b, a\r\n"),
         {{4,
           "alias a is declared again (first at line 4): 'a' stays var(0), and var(2) gets no "
           "name"}}},
        {"two lines",
         Script("ALIAS a\r\nALIAS b, a\r\n"),
         {{5,
           "alias a is declared again (first at line 4): 'a' stays var(0), and var(2) gets no "
           "name"}}},
        {"letter case counts", Script("ALIAS a, A\r\n"), {}},
    });
}

// Entries find their section ignoring letter case and outer blanks, so "S= s " uses [S]; a
// separator and "Dash=-" give no warning. Of two sections with the same name only the first is
// checked, which is why the "SET var(0)=1" under the second [s] is not reported. A line that
// begins with "[" but is no header is reported only when lines that would be read follow it.
// Sections that no entry uses are still checked, line by line.
TEST(ProjectWarningsTest, EntriesAndSections) {
    ExpectWarnings({
        {"an entry whose section is missing",
         "[Projects]\r\nGone=GONE\r\nS=S\r\n[S]\r\n",
         {{2, "entry 'Gone': the file has no section [GONE], so choosing it does nothing"}}},
        {"an entry without a section",
         "[Projects]\nNothing\nNone=  /* a comment\n----\nDash=-\nS=s\n[S]\n",
         {{2, "entry 'Nothing' names no section after an \"=\": choosing it does nothing"},
          {3, "entry 'None' names no section after an \"=\": choosing it does nothing"}}},
        {"a section no entry uses",
         "[Projects]\nS= s \n[Other]\nSET var(0)!=1\n[S]\n",
         {{3, "no entry of [Projects] uses section [Other]"}}},
        {"a section twice",
         "[Projects]\nS=S\n[S]\nSET var(0)!=1\n[s]\nSET var(0)=1\n",
         {{5, "section [s] again: only the first one, at line 3, is ever read"}}},
        {"blanks inside the brackets",
         "[Projects]\nS= S \n[S]\n[ S ]\n",
         {{4,
           "the blanks inside the brackets belong to the name, so no entry can choose section [ S "
           "]"}}},
        {"a line that ends a section early",
         "[Projects]\nS=S\n[S]\nSET var(0)!=1\n[ not a header\n\nSET var(1)!=1\n[T]\n",
         {{5,
           "this line begins with \"[\" and ends section [S]: the lines after it, up to the next "
           "section, are never read"},
          {8, "no entry of [Projects] uses section [T]"}}},
        {"an early end with nothing after it",
         "[Projects]\nS=S\n[S]\nSET var(0)!=1\n[\n/* x\n",
         {}},
        // A section no entry uses is checked all the same.
        {"no Projects section",
         "[S]\nSET var(0)=1\n",
         {{1, "no entry of [Projects] uses section [S]"}, {2, "SET without \"!=\" does nothing"}}},
    });
}

TEST(ProjectWarningsTest, TellsTheSectionAndTheEntryLines) {
    TempFolder folder;
    const ProjectAnalysis analysis = AnalyseProject(folder.Write(
        "p.abk", "/* top\n[Projects]\nA=A\n\n/* comment\n---\nGone=GONE\n[A]\nPIXEL 0,0,16\n"));
    EXPECT_EQ(analysis.entryLines, (std::vector<int>{3, 6, 7}));
    EXPECT_EQ(
        analysis.warnings,
        (std::vector<ProjectWarning>{
            {7, 2, "entry 'Gone': the file has no section [GONE], so choosing it does nothing"},
            {9, 8, "the colour 16 is outside the palette, 0 to 15: PIXEL draws in black"}}));
    EXPECT_TRUE(AnalyseProject(folder.PathOf("missing.abk")).warnings.empty());
}

// The example project file must keep exactly this one warning, so any change to it or to the
// checks that adds or removes a warning fails here.
TEST(ProjectWarningsTest, TheExampleProjectFileWarnsOnlyWhereItErrsOnPurpose) {
    const ProjectAnalysis analysis = AnalyseProject(ABACOR_EXAMPLE_PROJECT_FILE);
    ASSERT_EQ(analysis.warnings.size(), 1u);
    EXPECT_EQ(analysis.warnings[0].text,
              "the SET target var(40000) is outside var(0) to var(32766) and is not set");
}

}  // namespace
}  // namespace abacor

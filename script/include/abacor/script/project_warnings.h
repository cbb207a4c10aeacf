#pragma once
// Warnings for the lines of a project file that load and run without an error but silently do
// nothing, or less than they seem to: a name in quotes that no ALIAS declares, a drawing line
// with fields missing or left over, a colour outside the palette, a DISPLAY or SET whose line or
// variable is out of range, a line that is a command but for the blanks or tabs in front of it,
// an alias declared twice, an entry whose section is missing, a section no entry uses, and more
// of their kind. The file is only read, and the scripts are not run: terms that read no
// variable are calculated as the run would calculate them, the others are taken as they are.
// Nothing here changes what a script does.

#include <string>
#include <vector>

namespace abacor {

struct ProjectWarning {
    int fileLine = 0;  // the line of the project file, counted from 1
    // The header line of the section the line belongs to; the "Projects" section's for a warning
    // about an entry.
    int sectionLine = 0;
    std::string text;

    friend bool operator==(const ProjectWarning&, const ProjectWarning&) = default;
};

struct ProjectAnalysis {
    // In the order of their lines.
    std::vector<ProjectWarning> warnings;
    // The project file line of each entry of the "Projects" section, in the order of
    // ReadProjectList (its closing separator, which is no line of the file, left out).
    std::vector<int> entryLines;
};

// Reads the project file and checks every section: the entries of "Projects" and the lines of
// each script. A file that cannot be read gives nothing.
ProjectAnalysis AnalyseProject(const std::string& projectFilePath);

}  // namespace abacor

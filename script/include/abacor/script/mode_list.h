#pragma once
// What each entry of frmMain's mode list means. The list is made once at start-up from the
// project file's entries: three calculator kinds, a separator, the project entries (closed by a
// separator) and "Info" last. The window shows the captions and asks here what a choice means;
// it decides nothing itself from an entry's index.

#include <string>
#include <vector>

#include "abacor/common/mode_kind.h"
#include "abacor/script/project_file.h"

namespace abacor {

// What choosing one entry does.
struct ModeEntry {
    enum class Type {
        Nothing,     // a separator, or a project entry without a section: the window stays as it is
        Calculator,  // the simple or the advanced calculator, or graph mode: `kind` tells which
        Project,     // a script project: `section` names its section in the project file
        Info,        // the info screen
    };

    Type type = Type::Nothing;
    // The kind to switch to; a project's is Script until its loaded script says whether it draws.
    ModeKind kind = ModeKind::SimpleCalculator;
    std::string section;

    // A project or the info screen: choosing it loads and runs a script.
    bool RunsScript() const { return type == Type::Project || type == Type::Info; }

    friend bool operator==(const ModeEntry&, const ModeEntry&) = default;
};

class ModeList {
public:
    // The entries in front of the projects: three calculator kinds and a separator.
    static constexpr int kFirstProjectIndex = 4;

    // `projects` as ReadProjectList gives them, closing separator included.
    explicit ModeList(std::vector<ProjectEntry> projects = {});

    // Every caption, in the order the list shows them.
    std::vector<std::string> Captions() const;

    // The meaning of the entry at `index`; an index outside the list means nothing.
    ModeEntry At(int index) const;

    // The project entries as the window keeps them: the section of each, the closing separator
    // included, and their number.
    const std::vector<std::string>& ProjectSections() const { return m_sections; }
    int ProjectCount() const { return static_cast<int>(m_sections.size()); }
    int InfoIndex() const { return kFirstProjectIndex + ProjectCount(); }

private:
    std::vector<std::string> m_captions;  // of the project entries only
    std::vector<std::string> m_sections;
};

}  // namespace abacor

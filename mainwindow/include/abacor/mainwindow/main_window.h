#pragma once
// frmMain, the full release's only window. It is the frame: it owns the controls, each under the
// name the program has always given it, keeps the window-level data, and runs SwitchMode
// as a dispatcher over the mode list. What each mode shows is its panel's work: the calculators,
// graph mode with the canvas, and the script panels, which also show the info screen.

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abacor/script/function_plot.h"
#include "abacor/script/mode_list.h"
#include "abacor/script/script_session.h"
#include "abacor/widgets/prompt.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace abacor {

class CalculatorLines;
class GraphPanel;
class ImageCanvas;
class ListDisplay;
class ListEditing;
class ModeSelect;
class ProjectFileWatcher;
class SavedValuesList;
class ScriptPanel;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString programFolder;  // where the project file is looked for
        QString programName;    // the executable's name, which names the project file
        PromptFunction prompt;  // the modal input dialog; empty for the real one
        GuiVersion gui;         // shown on the info screen
        SaveFileFunction
            saveDialog;  // asks where to save the canvas's picture; empty for the real one
    };

    explicit MainWindow(Options options);
    ~MainWindow() override;

    // Runs for the entry chosen in eModeSelect, also when it is the entry shown: a project's
    // script is read again from the project file.
    void SwitchMode();
    // Calculates the term (or its selected part) in the calculator modes.
    void Recalculate();
    // Where graph mode's Table of values… asks for the name of the CSV file it saves: a file
    // name, or "" on Cancel. A file dialog unless replaced, as tests do.
    void SetTableSaveDialog(std::function<QString(QWidget* parent)> dialog);

    SavedValuesList* SavedValues() const;
    const ModeList& Modes() const { return m_modes; }
    // The script projects' state: the loaded script, its variables, entered values and log.
    const ScriptSession& Scripts() const { return *m_session; }
    // The picture of the canvas ePic(2), as it is painted.
    QImage CanvasImage() const;
    // Graph mode's functions and zoom.
    const GraphFunctionSlots& GraphFunctions() const;
    float ZoomFactor() const;

    // The controls by their names; an index stands for the member of a control array.
    QComboBox* eModeSelect = nullptr;
    QLineEdit* abInput = nullptr;
    QLineEdit* abOutput = nullptr;
    QLabel* abInfo = nullptr;
    QListWidget* abList = nullptr;
    std::array<QWidget*, 5> ePic{};
    QLabel* abCopyright = nullptr;
    QLabel* eLogo = nullptr;  // the logo picture inside ePic(1)
    std::array<QCheckBox*, 5> eCheck{};
    std::array<QLabel*, 4> eLabel{};  // eLabel(1) is not part of the window
    QComboBox* eZoom = nullptr;
    QPlainTextEdit* eText0 = nullptr;

signals:
    // The project file changed on disk and the window has read it again.
    void ProjectFileReloaded();

public:
    // Window-level data, read-only from outside.
    abacor::ModeKind ModeKind() const { return m_modeKind; }
    const std::string& ProjectFilePath() const { return m_projectFilePath; }

private:
    void CreateBottomBar();
    // Puts the fixed modes, the project entries and Info into the mode list.
    void FillModeList(std::vector<ProjectEntry> projects);
    // The project file changed: the mode list is filled again and a project shown runs again.
    void ProjectFileChanged();
    // The index of the entry shown in the mode list as it now is, -1 when it has none.
    int IndexOfShownEntry() const;
    // Reads and runs the project shown again, the entry at `index` (-1: the file has none), or
    // says why the file no longer has it.
    void ReloadShownProject(int index);
    void SetTabOrder();
    // Switches to the entry at `index` of the mode list; answers whether the mode switched.
    // Entries that do nothing leave the list showing the mode in effect. `fromOpenList`: chosen
    // in the opened list or by the program, not stepped to in the closed list.
    bool Choose(int index, bool fromOpenList);
    // Rearranges the window for a mode of `kind` and starts its first calculation.
    enum class Placement { Centre, Keep };
    // `Centre`: as a mode switch places the window; `Keep`: where it is, for a reload.
    void ShowMode(abacor::ModeKind kind, Placement placement = Placement::Centre);
    void SetOuterSize(int widthTwips, int heightTwips);
    // Narrow or wide: the window, the mode list and the bottom bar's panels.
    void SetWide(bool wide);
    void CentreHorizontally();
    // The debug box was ticked or cleared: the log panel takes the canvas's place.
    void DebugModeChanged(bool on);
    // "&Edit" (or "&Clear") on a line of abList outside the advanced calculator.
    void EditListLine(bool clear, int line);

    PromptFunction m_prompt;
    GuiVersion m_gui;
    abacor::ModeKind m_modeKind = ModeKind::SimpleCalculator;
    std::string m_projectFilePath;
    ModeList m_modes;
    int m_outerWidth;  // twips, as last set by the mode switch
    int m_outerHeight;
    int m_shownIndex = 0;  // the mode list's entry of the mode in effect, -1 when gone
    ModeEntry m_shownEntry{ModeEntry::Type::Calculator, ModeKind::SimpleCalculator, {}};
    std::string m_shownCaption;            // as the mode list showed it when it was chosen
    std::vector<ProjectEntry> m_projects;  // as the mode list was last filled
    CalculatorLines* m_calculator = nullptr;
    GraphPanel* m_graph = nullptr;
    ScriptPanel* m_script = nullptr;
    std::unique_ptr<ListDisplay> m_display;
    std::unique_ptr<ScriptSession> m_session;
    ListEditing* m_editing = nullptr;
    ModeSelect* m_modeSelect = nullptr;  // eModeSelect, with its two ways of choosing
    ProjectFileWatcher* m_watcher = nullptr;
};

}  // namespace abacor

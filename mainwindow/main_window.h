#pragma once
// frmMain, the full release's only window: the calculators, the mode list built from the
// project file, and the panels of graph mode, the script projects and the script log.
// Controls carry the names of the design; geometry comes from the twip tables.

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "widgets/prompt.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace abacor {

class LiveCalculation;
class SavedValuesList;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    struct Options {
        QString programFolder;  // where the project file is looked for
        QString programName;    // the executable's name, which names the project file
        PromptFunction prompt;  // the modal input dialog; empty for the real one
    };

    explicit MainWindow(Options options);
    ~MainWindow() override;

    // Mode kinds.
    enum Kind {
        SimpleCalculator = 0,
        AdvancedCalculator = 1,
        GraphMode = 2,
        Script = 3,
        GraphicScript = 4
    };

    // Runs for the entry chosen in eModeSelect.
    void SwitchMode();
    // Calculates the term (or its selected part) in the calculator modes.
    void Recalculate();

    SavedValuesList* SavedValues() const { return m_savedValues; }

    // Controls, named as designed; an index stands for the control array member.
    QComboBox* eModeSelect = nullptr;
    QLineEdit* abInput = nullptr;
    QLineEdit* abOutput = nullptr;
    QLabel* abInfo = nullptr;
    QListWidget* abList = nullptr;
    std::array<QWidget*, 5> ePic{};
    QLabel* abCopyright = nullptr;
    QLabel* eLogo = nullptr;  // the logo picture inside ePic(1)
    std::array<QCheckBox*, 5> eCheck{};
    std::array<QLabel*, 4> eLabel{};
    QComboBox* eZoom = nullptr;
    QPlainTextEdit* eText0 = nullptr;

    // Window-level data.
    int ModeKind = SimpleCalculator;
    std::string ProjectFilePath;
    std::vector<std::string> ProjectSections;
    int ProjectCount = 0;

private:
    void CreateControls();
    void FillModeList();
    void SetOuterSize(int widthTwips, int heightTwips);
    void SetInfo(const std::string& text);

    PromptFunction m_prompt;
    int m_outerWidth = 4845;  // twips, as last set by the mode switch
    int m_outerHeight = 2520;
    LiveCalculation* m_live = nullptr;
    SavedValuesList* m_savedValues = nullptr;
};

}  // namespace abacor

/*
 * Builds and runs the third-release beta window, where a check box chooses between the simple and
 * the advanced calculator. A CalculatorLines object owns the input, result and help lines and the
 * saved values, and the window copies its widget pointers into its own fields. The constructor
 * fixes the width, lays out the bottom bar and about panel, then connects the check box and calls
 * SwitchMode once, which sets the height, the list's visibility and the first result. Each later
 * toggle runs SwitchMode again, which resizes, moves the bottom bar and recalculates.
 */
#include "abacor/editions/beta_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "abacor/engine.h"
#include "abacor/widgets/calculator_lines.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/saved_values_list.h"
#include "abacor/widgets/twips.h"
#include "abacor/widgets/window_frame.h"
#include "layouts.h"

namespace abacor {

namespace {

const Edition& kEdition = Edition301();

// The author named in the window caption.
constexpr const char* kAuthor = "the Abacor team";

}  // namespace

BetaWindow::BetaWindow(PromptFunction prompt) {
    // A caller's prompt is kept; an empty one becomes a dialog prompt on this window.
    if (!prompt) prompt = DialogPrompt(this);
    SetUpFixedWindow(this,
                     "frmMain",
                     layout::kDesignedClientWidth,
                     layout::kDesignedClientHeight,
                     FrameButtons::MinimizeAndClose,
                     kAccent3a);

    eModeCheck = new QCheckBox("Advanced calculator", this);
    eModeCheck->setObjectName("eModeCheck");
    PlaceTwips(eModeCheck, layout::beta::kModeCheck);
    Describe(eModeCheck, "Advanced calculator", "Ticked: the 32 saved values and relations");
    // The list is made first because CalculatorLines takes it.
    abList = SlotList(this, layout::kListBelowInfo);
    CalculatorLinesSettings settings;
    settings.edition = &kEdition;
    settings.outputPlace = layout::beta::kOutput;
    // The result line takes typing, but every recalculation overwrites it.
    settings.outputReadOnly = false;
    settings.helpNamesVar = true;
    settings.savedValues = SavedValuesSettings::EarlierWindows();
    m_lines = new CalculatorLines(this, abList, std::move(settings), prompt);
    abInput = m_lines->abInput;
    abOutput = m_lines->abOutput;
    abInfo = m_lines->abInfo;
    // Where the list and the help text overlap, the list is in front.
    abList->raise();
    ePic0 = new QWidget(this);
    ePic0->setObjectName("ePic(0)");
    Describe(ePic0, "Bottom bar");
    const AboutPanel about = MakeAboutPanel(
        ePic0, "ePic(1)", kAccent3a, layout::kLogoPanel, layout::kLogo, layout::kCopyright);
    ePic1 = about.panel;
    abCopyright = about.copyright;
    // The bottom bar stays in front of the lines and the list.
    ePic0->raise();
    setTabOrder(abInput, abOutput);
    setTabOrder(abOutput, abList);
    setTabOrder(abList, eModeCheck);
    abInput->setFocus();

    // Start-up.
    const QString version = ToQString(Calculate("", false, true, kEdition));
    setWindowTitle(version + " GUI by " + kAuthor);
    abCopyright->setText(version + "\n" + ToQString(Calculate("COPYRIGHT", false, true, kEdition)));
    abOutput->setText(version);
    // The width is fixed once here; only the height changes with the mode.
    setFixedWidth(ClientSizeOfOuter(layout::kNarrowWidth, layout::kSmallHeight).width());
    connect(eModeCheck, &QCheckBox::toggled, this, &BetaWindow::SwitchMode);
    // toggled fires only on a change, so the unticked start state would otherwise never set
    // height, list and result.
    SwitchMode();
    m_lines->SavedValues()->Refill();
    CentreOnScreen(this);
}

void BetaWindow::SwitchMode() {
    m_mode = eModeCheck->isChecked() ? ModeKind::AdvancedCalculator : ModeKind::SimpleCalculator;
    m_lines->Show(m_mode);
    if (m_mode == ModeKind::SimpleCalculator) {
        // Simple mode: the short height, and the list hidden.
        setFixedHeight(ClientSizeOfOuter(layout::kNarrowWidth, layout::kSmallHeight).height());
        abList->hide();
    } else {
        setFixedHeight(ClientSizeOfOuter(layout::kNarrowWidth, layout::kTallHeight).height());
        PlaceTwips(abList, layout::kListBelowInfo);
        abList->show();
    }
    // height() is already the new fixed height, so this must follow setFixedHeight to keep the bar
    // at the bottom edge.
    ePic0->setGeometry(
        0, height() - Twips(layout::kBottomBarHeight), width(), Twips(layout::kBottomBarHeight));
    // Only vertically, since the width never changes.
    CentreOnScreen(this, Qt::Vertical);
    // The result is worked out again in the mode just chosen.
    Recalculate();
    // A click on the box leaves the focus there, where a blank would tick it again; the next
    // thing typed is a term.
    abInput->setFocus(Qt::OtherFocusReason);
}

void BetaWindow::Recalculate() {
    m_lines->Recalculate();
}

// The saved values belong to the calculator lines.
SavedValuesList* BetaWindow::SavedValues() const {
    return m_lines->SavedValues();
}

}  // namespace abacor

#include "abacor/editions/beta_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "abacor/engine.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/live_calculation.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/result_keys.h"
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
    abInput = InputLine(this, "abInput", layout::kInput);
    // The result line takes typing, but every recalculation overwrites it.
    abOutput = ResultLine(this, false, layout::beta::kOutput);
    abInfo = HelpLabel(this, layout::kInfo);
    abList = SlotList(this, layout::kListBelowInfo);
    ePic0 = new QWidget(this);
    ePic0->setObjectName("ePic(0)");
    Describe(ePic0, "Bottom bar");
    const AboutPanel about = MakeAboutPanel(
        ePic0, "ePic(1)", kAccent3a, layout::kLogoPanel, layout::kLogo, layout::kCopyright);
    ePic1 = about.panel;
    abCopyright = about.copyright;
    ePic0->raise();
    setTabOrder(abInput, abOutput);
    setTabOrder(abOutput, abList);
    setTabOrder(abList, eModeCheck);
    abInput->setFocus();

    m_live = new LiveCalculation(
        abInput,
        [this](const std::string& term) -> std::optional<std::string> {
            if (m_mode == 0) return Calculate(term, false, true, kEdition);
            // All 32 slots are reachable, var(31) included.
            return Evaluate(
                term, false, false, m_savedValues->Values(), SavedValuesList::kSlots, kEdition);
        },
        [this](const QString& result) { ShowResult(abOutput, result); },
        this);
    new ResultKeys(this, abInput, [this] { return abOutput->text(); });
    m_savedValues = new SavedValuesList(
        abList,
        abInput,
        abOutput,
        SavedValuesSettings::EarlierWindows(),
        prompt,
        [this] { Recalculate(); },
        this);

    // Start-up.
    const QString version = ToQString(Calculate("", false, true, kEdition));
    setWindowTitle(version + " GUI by " + kAuthor);
    abCopyright->setText(version + "\n" + ToQString(Calculate("COPYRIGHT", false, true, kEdition)));
    abOutput->setText(version);
    setFixedWidth(ClientSizeOfOuter(layout::kNarrowWidth, layout::kSmallHeight).width());
    connect(eModeCheck, &QCheckBox::toggled, this, &BetaWindow::SwitchMode);
    SwitchMode();
    m_savedValues->Refill();
    CentreOnScreen(this);
}

void BetaWindow::SwitchMode() {
    m_mode = eModeCheck->isChecked() ? 1 : 0;
    m_savedValues->SetActive(m_mode == 1);
    if (m_mode == 0) {
        setFixedHeight(ClientSizeOfOuter(layout::kNarrowWidth, layout::kSmallHeight).height());
        abList->hide();
        abInfo->setText(DisplayText(Calculate("BASIC", false, true, kEdition) + "\r" +
                                    Calculate("ADVANCED", false, true, kEdition)));
    } else {
        setFixedHeight(ClientSizeOfOuter(layout::kNarrowWidth, layout::kTallHeight).height());
        PlaceTwips(abList, layout::kListBelowInfo);
        abList->show();
        const auto values = m_savedValues->Values();
        abInfo->setText(DisplayText(Evaluate("basic", false, true, values, 0, kEdition) + "\r\n" +
                                    Evaluate("advanced", false, true, values, 0, kEdition) +
                                    "\r\n" +
                                    Evaluate("professional", false, false, values, 1, kEdition)));
    }
    ePic0->setGeometry(
        0, height() - Twips(layout::kBottomBarHeight), width(), Twips(layout::kBottomBarHeight));
    CentreOnScreen(this, Qt::Vertical);
    Recalculate();
    // A click on the box leaves the focus there, where a blank would tick it again; the next
    // thing typed is a term.
    abInput->setFocus(Qt::OtherFocusReason);
}

void BetaWindow::Recalculate() {
    m_live->Recalculate();
}

}  // namespace abacor

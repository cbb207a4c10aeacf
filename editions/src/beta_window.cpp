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

namespace abacor {

namespace {

const Edition& kEdition = Edition301();

// The author named in the window caption.
constexpr const char* kAuthor = "the Abacor team";

}  // namespace

BetaWindow::BetaWindow(PromptFunction prompt) {
    if (!prompt) prompt = DialogPrompt(this);
    SetUpFixedWindow(this, "frmMain", 9360, 5640, FrameButtons::MinimizeAndClose, kAccent3a);

    eModeCheck = new QCheckBox("Advanced calculator", this);
    eModeCheck->setObjectName("eModeCheck");
    PlaceTwips(eModeCheck, {120, 120, 4575, 255});
    Describe(eModeCheck, "Advanced calculator", "Ticked: the 32 saved values and relations");
    abInput = InputLine(this, "abInput", {120, 480, 4500, 285});
    // The result line takes typing, but every recalculation overwrites it.
    abOutput = ResultLine(this, false, {120, 780, 4500, 285});
    abInfo = HelpLabel(this, {120, 1080, 4500, 735});
    abList = SlotList(this, {120, 1680, 4500, 3195});
    ePic0 = new QWidget(this);
    ePic0->setObjectName("ePic(0)");
    Describe(ePic0, "Bottom bar");
    const AboutPanel about = MakeAboutPanel(
        ePic0, "ePic(1)", kAccent3a, {120, 0, 4500, 495}, {0, 0, 1560, 495}, {1680, 30, 2535, 435});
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
    setFixedWidth(ClientSizeOfOuter(4845, 2520).width());
    connect(eModeCheck, &QCheckBox::toggled, this, &BetaWindow::SwitchMode);
    SwitchMode();
    m_savedValues->Refill();
    CentreOnScreen(this);
}

void BetaWindow::SwitchMode() {
    const std::vector<std::string> noValues(1);
    m_mode = eModeCheck->isChecked() ? 1 : 0;
    m_savedValues->SetActive(m_mode == 1);
    if (m_mode == 0) {
        setFixedHeight(ClientSizeOfOuter(4845, 2520).height());
        abList->hide();
        abInfo->setText(DisplayText(Calculate("BASIC", false, true, kEdition) + "\r" +
                                    Calculate("ADVANCED", false, true, kEdition)));
    } else {
        setFixedHeight(ClientSizeOfOuter(4845, 6000).height());
        PlaceTwips(abList, {120, 1680, 4500, 3195});
        abList->show();
        const auto values = m_savedValues->Values();
        abInfo->setText(DisplayText(Evaluate("basic", false, true, values, 0, kEdition) + "\r\n" +
                                    Evaluate("advanced", false, true, values, 0, kEdition) +
                                    "\r\n" +
                                    Evaluate("professional", false, false, values, 1, kEdition)));
    }
    ePic0->setGeometry(0, height() - Twips(615), width(), Twips(615));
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

#include "abacor/editions/frm_abacor_b.h"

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
const Edition& kEdition = Edition201();
}

FrmAbacorB::FrmAbacorB(PromptFunction prompt) {
    if (!prompt) prompt = DialogPrompt(this);
    SetUpFixedWindow(this, "frmAbacorB", 4065, 4440, FrameButtons::CloseOnly, kAccent2b);

    abInput = InputLine(this, "abInput", {120, 120, 3855, 285});
    abOutput = ResultLine(this, true, {120, 420, 3855, 255});
    abInfo = HelpLabel(this, {120, 720, 3855, 735});
    abList = SlotList(this, {120, 1440, 3855, 2370});
    const AboutPanel about = MakeAboutPanel(this,
                                            "abAbout",
                                            kAccent2b,
                                            {120, 3840, 3855, 495},
                                            {0, 0, 1260, 495},
                                            {1320, 30, 2535, 435});
    abAbout = about.panel;
    abCopyright = about.copyright;
    setTabOrder(abInput, abOutput);
    setTabOrder(abOutput, abList);
    abInput->setFocus();

    m_live = new LiveCalculation(
        abInput,
        [this](const std::string& term) -> std::optional<std::string> {
            // All 32 slots are reachable, var(31) included.
            return Evaluate(
                term, false, false, m_savedValues->Values(), SavedValuesList::kSlots, kEdition);
        },
        [this](const QString& result) { ShowResult(abOutput, result); },
        this);
    new ResultKeys(this, abInput, [this] { return abOutput->text(); });
    SavedValuesSettings settings = SavedValuesSettings::EarlierWindows();
    // This release marks a second access key in the last item's caption.
    settings.clearAllCaption = "Clear a&l&l";
    m_savedValues = new SavedValuesList(
        abList, abInput, abOutput, settings, prompt, [this] { Recalculate(); }, this);

    // Start-up.
    m_savedValues->Refill();
    const QString version = ToQString(Calculate("", false, true, kEdition));
    abOutput->setText(version);
    setWindowTitle(version);
    abCopyright->setText(version + "\n" + ToQString(Calculate("COPYRIGHT", false, true, kEdition)));
    const auto values = m_savedValues->Values();
    abInfo->setText(DisplayText(Evaluate("basic", false, true, values, 0, kEdition) + "\r\n" +
                                Evaluate("advanced", false, true, values, 0, kEdition) + "\r\n" +
                                Evaluate("professional", false, false, values, 1, kEdition)));
    CentreOnScreen(this);
}

void FrmAbacorB::Recalculate() {
    m_live->Recalculate();
}

}  // namespace abacor

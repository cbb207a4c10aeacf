/*
 * Builds the frmAbacorB window of the second release, variant b: a fixed advanced calculator whose
 * terms read 32 saved values through var(n). The LiveCalculation evaluates the input with the
 * saved values list's current values, and the list calls Recalculate after it changes them so the
 * result follows. The evaluation lambda dereferences m_savedValues, which is set only after the
 * LiveCalculation is built, and the help texts are read only after Refill has filled the list.
 */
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
#include "layouts.h"

namespace abacor {

namespace {
const Edition& kEdition = Edition201();
}

FrmAbacorB::FrmAbacorB(PromptFunction prompt) {
    // A caller's prompt is kept; an empty one becomes a dialog prompt on this window.
    if (!prompt) prompt = DialogPrompt(this);
    SetUpFixedWindow(this,
                     "frmAbacorB",
                     layout::frm_abacor_b::kClientWidth,
                     layout::frm_abacor_b::kClientHeight,
                     FrameButtons::CloseOnly,
                     kAccent2b);

    abInput = InputLine(this, "abInput", layout::frm_abacor_b::kInput);
    // The flag is true here, where variant a passes false for a result line that takes typing.
    abOutput = ResultLine(this, true, layout::frm_abacor_b::kOutput);
    abInfo = HelpLabel(this, layout::frm_abacor_b::kInfo);
    abList = SlotList(this, layout::frm_abacor_b::kList);
    const AboutPanel about = MakeAboutPanel(this,
                                            "abAbout",
                                            kAccent2b,
                                            layout::frm_abacor_b::kAbout,
                                            layout::frm_abacor_b::kLogo,
                                            layout::frm_abacor_b::kCopyright);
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
    // Given a getter for the current result text.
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
    // Help answers joined by "\r\n": basic and advanced with basic terms only and no variables,
    // professional with basicOnly false and a variable count of 1.
    abInfo->setText(DisplayText(Evaluate("basic", false, true, values, 0, kEdition) + "\r\n" +
                                Evaluate("advanced", false, true, values, 0, kEdition) + "\r\n" +
                                Evaluate("professional", false, false, values, 1, kEdition)));
    CentreOnScreen(this);
}

void FrmAbacorB::Recalculate() {
    // The live calculation evaluates the current input again.
    m_live->Recalculate();
}

}  // namespace abacor

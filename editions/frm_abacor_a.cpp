/*
 * Builds the frmAbacorA window from raw twip numbers: a fixed frame, an input line, a result line,
 * a help label and a logo box. Every term typed is calculated live with the second-release
 * edition, basic terms only, and the start-up texts come from the same engine.
 */
#include "editions/frm_abacor_a.h"

#include <QLabel>
#include <QLineEdit>

#include "abacor/engine.h"
#include "editions/window_setup.h"
#include "widgets/controls.h"
#include "widgets/live_calculation.h"
#include "widgets/pictures.h"
#include "widgets/twips.h"

namespace abacor {

namespace {
const Edition& kEdition = Edition201();
}

FrmAbacorA::FrmAbacorA() {
    SetUpFixedWindow(this, "frmAbacorA", 5520, 1305, FrameButtons::CloseOnly, kAccent2a);
    abInput = LineAt(this, "abInput", 120, 120, 5295, 285);
    // The result line takes typing, but every recalculation overwrites it.
    abOutput = ResultLine(this, false, 120, 420, 5295, 285);
    abInfo = HelpLabel(this, 120, 720, 3855, 495);
    // Without wrapping, the help text stays on its lines and is fitted to the label by font size.
    abInfo->setWordWrap(false);
    abCopyRight = LogoBox(this, kAccent2a, 1335, 495);
    abCopyRight->setObjectName("abCopyRight");
    PlaceTwips(abCopyRight, 4080, 720, 1335, 495);
    setTabOrder(abInput, abOutput);
    abInput->setFocus();

    m_live = new LiveCalculation(
        abInput,
        [](const std::string& term) -> std::optional<std::string> {
            // Arguments: not only the version answer, basic terms only.
            return Calculate(term, false, true, kEdition);
        },
        [this](const QString& result) { abOutput->setText(result); },
        this);

    // Start-up.
    const QString version = Text(Calculate("", false, true, kEdition));
    setWindowTitle(version + ", " + Text(Calculate("COPYRIGHT", false, true, kEdition)));
    // The two help answers are joined by a "\r" before display.
    abInfo->setText(DisplayText(Calculate("BASIC", false, true, kEdition) + "\r" +
                                Calculate("ADVANCED", false, true, kEdition)));
    FitFontToWidth(abInfo);
    // Stays until the first recalculation overwrites it.
    abOutput->setText(version);
    CentreOnScreen(this);
}

}  // namespace abacor

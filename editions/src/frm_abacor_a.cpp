/*
 * Builds the frmAbacorA window of the second release, variant a, from the layout table: a fixed
 * frame with input line, result line, help label and logo box. A LiveCalculation evaluates each
 * term with the second-release edition, basic terms only, and shows the answer in the result line;
 * ResultKeys adds the keyboard keys on the input line. The start-up texts (title, help, first
 * result) are answers of the same engine.
 */
#include "abacor/editions/frm_abacor_a.h"

#include <QLabel>
#include <QLineEdit>

#include "abacor/engine.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/live_calculation.h"
#include "abacor/widgets/picture_box.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/result_keys.h"
#include "abacor/widgets/twips.h"
#include "abacor/widgets/window_frame.h"
#include "layouts.h"

namespace abacor {

namespace {
const Edition& kEdition = Edition201();
}

FrmAbacorA::FrmAbacorA() {
    SetUpFixedWindow(this,
                     "frmAbacorA",
                     layout::frm_abacor_a::kClientWidth,
                     layout::frm_abacor_a::kClientHeight,
                     FrameButtons::CloseOnly,
                     kAccent2a);
    abInput = InputLine(this, "abInput", layout::frm_abacor_a::kInput);
    // The result line takes typing, but every recalculation overwrites it.
    abOutput = ResultLine(this, false, layout::frm_abacor_a::kOutput);
    abInfo = HelpLabel(this, layout::frm_abacor_a::kInfo);
    // Without wrapping, the help text keeps its lines and FitFontToWidth works on the whole width.
    abInfo->setWordWrap(false);
    abCopyRight = LogoBox(this, kAccent2a, layout::frm_abacor_a::kLogo);
    abCopyRight->setObjectName("abCopyRight");
    setTabOrder(abInput, abOutput);
    abInput->setFocus();

    m_live = new LiveCalculation(
        abInput,
        [](const std::string& term) -> std::optional<std::string> {
            // Basic terms only, and a table of no variables.
            return Calculate(term, false, true, kEdition);
        },
        [this](const QString& result) { ShowResult(abOutput, result); },
        this);
    // Given a getter for the current result, where the first release's window passes none.
    new ResultKeys(this, abInput, [this] { return abOutput->text(); });

    // Start-up.
    const QString version = ToQString(Calculate("", false, true, kEdition));
    setWindowTitle(version + ", " + ToQString(Calculate("COPYRIGHT", false, true, kEdition)));
    // The BASIC and ADVANCED answers are joined by "\r" before display.
    abInfo->setText(DisplayText(Calculate("BASIC", false, true, kEdition) + "\r" +
                                Calculate("ADVANCED", false, true, kEdition)));
    FitFontToWidth(abInfo);
    // Stays until the first recalculation overwrites it.
    abOutput->setText(version);
    CentreOnScreen(this);
}

}  // namespace abacor

#include "abacor/editions/abakor.h"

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
const Edition& kEdition = Edition101();
}

Abakor::Abakor() {
    SetUpFixedWindow(this,
                     "Abakor",
                     layout::abakor::kClientWidth,
                     layout::abakor::kClientHeight,
                     FrameButtons::CloseOnly,
                     kAccent1);
    A1 = InputLine(this, "A1", layout::abakor::kInput);
    // The result is a label, centred, so a long answer is cut at both ends; the whole of it shows
    // as a tool tip where it does not fit. The first release's result is only shown: it takes no
    // focus and cannot be selected or copied, and the input line is the one control the keyboard
    // reaches.
    A2 = new QLabel(this);
    A2->setObjectName("A2");
    PlaceTwips(A2, layout::abakor::kResult);
    A2->setFrameShape(QFrame::Box);
    A2->setAlignment(Qt::AlignCenter);
    A2->setTextFormat(Qt::PlainText);
    A2->setForegroundRole(QPalette::WindowText);
    A2->setTextInteractionFlags(Qt::NoTextInteraction);
    A2->setFocusPolicy(Qt::NoFocus);
    DescribeByText(A2, "Result: the value of the term");
    lInfo = new QLabel(this);
    lInfo->setObjectName("lInfo");
    PlaceTwips(lInfo, layout::abakor::kInfo);
    lInfo->setAlignment(Qt::AlignCenter);
    lInfo->setTextFormat(Qt::PlainText);
    DescribeByText(lInfo, "Help: what terms may hold, digits, operators and function words");
    Picture1 = LogoBox(this, kAccent1, layout::abakor::kLogo);
    Picture1->setObjectName("Picture1");
    A1->setFocus();

    m_live = new LiveCalculation(
        A1,
        [](const std::string& term) -> std::optional<std::string> {
            return Calculate(term, false, false, kEdition);
        },
        [this](const QString& result) { ShowResult(A2, result); },
        this);
    // Esc clears the term; there is no Ctrl+R, the result is not for copying.
    new ResultKeys(this, A1, {});

    // Start-up.
    setWindowTitle("GUI for " + ToQString(Calculate("Version", false, false, kEdition)) + ", " +
                   ToQString(Calculate("Copyright", false, false, kEdition)));
    lInfo->setText(ToQString(Calculate("COMMANDS", false, false, kEdition)));
    FitFontToWidth(lInfo);
    A2->clear();
    CentreOnScreen(this);
}

}  // namespace abacor

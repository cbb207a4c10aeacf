#include "abacor/editions/abakor.h"

#include <QLabel>
#include <QLineEdit>

#include "abacor/engine.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/live_calculation.h"
#include "abacor/widgets/pictures.h"
#include "abacor/widgets/qt_text.h"
#include "abacor/widgets/twips.h"
#include "abacor/widgets/window_frame.h"

namespace abacor {

namespace {
const Edition& kEdition = Edition101();
}

Abakor::Abakor() {
    SetUpFixedWindow(this, "Abakor", 7080, 1065, FrameButtons::CloseOnly, kAccent1);
    A1 = LineAt(this, "A1", {120, 120, 6855, 285});
    // The result is a label: it cannot be selected or copied.
    A2 = new QLabel(this);
    A2->setObjectName("A2");
    PlaceTwips(A2, {120, 480, 5415, 255});
    A2->setFrameShape(QFrame::Box);
    A2->setAlignment(Qt::AlignCenter);
    A2->setTextFormat(Qt::PlainText);
    A2->setForegroundRole(QPalette::WindowText);
    lInfo = new QLabel(this);
    lInfo->setObjectName("lInfo");
    PlaceTwips(lInfo, {120, 720, 5415, 255});
    lInfo->setAlignment(Qt::AlignCenter);
    lInfo->setTextFormat(Qt::PlainText);
    Picture1 = LogoBox(this, kAccent1, {5640, 480, 1335, 495});
    Picture1->setObjectName("Picture1");
    A1->setFocus();

    m_live = new LiveCalculation(
        A1,
        [](const std::string& term) -> std::optional<std::string> {
            return Calculate(term, false, false, kEdition);
        },
        [this](const QString& result) { A2->setText(result); },
        this);

    // Start-up.
    setWindowTitle("GUI for " + ToQString(Calculate("Version", false, false, kEdition)) + ", " +
                   ToQString(Calculate("Copyright", false, false, kEdition)));
    lInfo->setText(ToQString(Calculate("COMMANDS", false, false, kEdition)));
    FitFontToWidth(lInfo);
    A2->clear();
    CentreOnScreen(this);
}

}  // namespace abacor

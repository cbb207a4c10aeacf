#pragma once
// Small helpers that give the windows' controls their designed look.

#include <QColor>
#include <QFont>
#include <QString>

#include "abacor/widgets/twips.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace abacor {

// "Lucida Console" 8.25 pt, or the system's fixed-pitch font where it is missing.
QFont ListFont();

// The windows' own font: the system's, at 8.25 pt.
QFont WindowFont();

// A panel with a white background and black text.
QWidget* WhitePanel(QWidget* parent);

// A result line in the system's button-face and button-text colours.
void UseButtonFaceColours(QLineEdit* line);

// A single-line text box named `name` at its twip place.
QLineEdit* LineAt(QWidget* parent, const char* name, TwipRect place);

// abOutput: the result line, right-aligned, in button-face colours; read-only where the window
// does not let the user type into it.
QLineEdit* ResultLine(QWidget* parent, bool readOnly, TwipRect place);

// abInfo: the centred help text of the engine.
QLabel* HelpLabel(QWidget* parent, TwipRect place);

// abList: the list of saved values in the fixed-pitch list font.
QListWidget* SlotList(QWidget* parent, TwipRect place);

// A picture box at its twip place with the logo scaled into it and the maker's web address as
// tool tip.
QLabel* LogoBox(QWidget* parent, const QColor& accent, TwipRect place);

// The white panel of the calculators with the logo at its left and abCopyright beside it.
struct AboutPanel {
    QWidget* panel = nullptr;
    QLabel* logo = nullptr;
    QLabel* copyright = nullptr;
};
AboutPanel MakeAboutPanel(QWidget* parent, const char* name, const QColor& accent, TwipRect place,
                          TwipRect logoPlace, TwipRect copyrightPlace);

// Shrinks the label's font until its longest line fits its width, so a long help line is not cut.
void FitFontToWidth(QLabel* label, qreal smallestPointSize = 6.0);

// Moves the window to the centre of its screen.
void CentreOnScreen(QWidget* window);

}  // namespace abacor

#pragma once
// Small helpers that give the windows' controls their designed look.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

class QLabel;
class QLineEdit;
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

// A picture box with the logo scaled into it and the maker's web address as tool tip.
QLabel* LogoBox(QWidget* parent, const QColor& accent, int widthTwips, int heightTwips);

// The engine's help texts separate their lines with a carriage return (and a line feed);
// labels break lines at line feeds only.
QString DisplayText(const std::string& text);

// Shrinks the label's font until its longest line fits its width, so a long help line is not cut.
void FitFontToWidth(QLabel* label, qreal smallestPointSize = 6.0);

// Moves the window to the centre of its screen.
void CentreOnScreen(QWidget* window);

// The maker's web address, shown as the logo's tool tip.
inline const QString kHomepage = "https://abacor.example.org";

}  // namespace abacor

#pragma once
// Small helpers that give the windows' controls their designed look, their names for assistive
// technology, and their place on the screen.

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QString>
#include <functional>

#include "abacor/widgets/twips.h"

class QAccessibleEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace abacor {

class PictureBox;

// "Lucida Console" 8.25 pt, or the system's fixed-pitch font where it is missing.
QFont ListFont();

// The windows' own font: the system's, at 8.25 pt.
QFont WindowFont();

// A panel with a white background and black text, whatever the system's palette: the logo, the
// status and the canvas sit on white, so their text stays dark on a dark desktop too.
QWidget* WhitePanel(QWidget* parent);

// Gives `widget` a white background and black text, with the rest of the palette the system's.
void MakeWhite(QWidget* widget);

// A result line in the system's button-face and button-text colours, which follow the system's
// palette when it changes.
void UseButtonFaceColours(QLineEdit* line);

// A single-line text box named `name` at its twip place: a TermLine, which takes terms of any
// length and pastes them as one line.
QLineEdit* LineAt(QWidget* parent, const char* name, TwipRect place);

// The line the user types the term into, named for assistive technology.
QLineEdit* InputLine(QWidget* parent, const char* name, TwipRect place);

// abOutput: the result line, right-aligned, in button-face colours; read-only where the window
// does not let the user type into it.
QLineEdit* ResultLine(QWidget* parent, bool readOnly, TwipRect place);

// Shows a new result. A label shows its whole text as a tool tip when the text does not fit.
void ShowResult(QLineEdit* line, const QString& result);
void ShowResult(QLabel* label, const QString& result);

// Announces a new result where a screen reader hears it while the user types: as the accessible
// description of the term's line, which has the focus ("Result: 14"). A screen reader speaks a
// change of the focused control's description; the result line's own change of text it leaves
// unspoken, and the toolkit has no way here to mark the result as a live region.
void AnnounceResult(QWidget* term, const QString& result);

// Sees each announcement of a changed result, which assistive technology takes only while it
// runs (so never in a test); an empty function stops watching.
using AnnouncementWatcher = std::function<void(const QAccessibleEvent& event)>;
void WatchAnnouncements(AnnouncementWatcher watcher);

// The name assistive technology reads for `widget`, and a description where its role alone does
// not tell what it is for.
void Describe(QWidget* widget, const QString& name, const QString& description = {});

// For a label whose text is what it tells (a status, help lines): assistive technology reads the
// text itself as its name, announced anew when it changes, and `what` as its description.
void DescribeByText(QLabel* label, const QString& what);

// abInfo: the centred help text of the engine.
QLabel* HelpLabel(QWidget* parent, TwipRect place);

// abList: the list of saved values in the fixed-pitch list font. Its lines are drawn from their
// first kLongestShownLine characters (ShownListLine), however long the item's text.
QListWidget* SlotList(QWidget* parent, TwipRect place);

// Far wider than the list; the list scrolls sideways over a line this long.
inline constexpr qsizetype kLongestShownLine = 2000;

// A list line as drawn: cut after kLongestShownLine characters, with an ellipsis.
QString ShownListLine(const QString& line);

// A white picture box at its twip place with the logo drawn into it and the maker's web address
// as tool tip.
PictureBox* LogoBox(QWidget* parent, const QColor& accent, TwipRect place);

// The white panel of the calculators with the logo at its left and abCopyright beside it.
struct AboutPanel {
    QWidget* panel = nullptr;
    PictureBox* logo = nullptr;
    QLabel* copyright = nullptr;
};
AboutPanel MakeAboutPanel(QWidget* parent, const char* name, const QColor& accent, TwipRect place,
                          TwipRect logoPlace, TwipRect copyrightPlace);

// Shrinks the label's font until its longest line fits its width, so a long help line is not cut.
void FitFontToWidth(QLabel* label, qreal smallestPointSize = 6.0);

// Where a window goes so that its whole frame, title bar included, is centred in `area`:
// `frame` is the frame's rectangle as it is now; the answer is its new top left corner.
QPoint CentredFramePosition(const QRect& area, const QRect& frame);

// Centres the window's frame on its screen in the given directions. Before the window is first
// shown its frame is not known yet; it is centred again, in both directions, once the window
// system has framed it.
void CentreOnScreen(QWidget* window, Qt::Orientations directions = Qt::Horizontal | Qt::Vertical);

}  // namespace abacor

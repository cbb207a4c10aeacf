#pragma once
// The script projects' controls on frmMain: the status panel ePic(3) on the bottom bar with its
// text and the debug box, and the log panel ePic(4) with its title, the four category switches
// and the log view. The log itself and what the panels show come from the script core.

#include <QObject>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QString;
class QWidget;

namespace abacor {

class PictureBox;
class ScriptSession;

class ScriptPanel : public QObject {
    Q_OBJECT

public:
    // Creates the status panel on `bottomBar` and the log panel on `window`, both hidden, with
    // their captions; the Generic and Errors switches start ticked. The switches act on `session`.
    ScriptPanel(QWidget* window, QWidget* bottomBar, ScriptSession& session);

    // Shows what the session's log says: the status caption and icon, the debug box when the
    // script has a DEBUG line, and the log view.
    void Refresh();

    // The status panel is shown in the script modes in place of the logo panel.
    void ShowStatus(bool shown);
    // The log panel, in the canvas's place.
    void ShowLog(bool shown);

    // Stretches the status panel across a wide window and moves the debug box with it.
    void SetWide(bool wide);

    // The project file line that line `viewLine` (from 0) of the log view comes from, or 0 when
    // it comes from none; the view shows it as the line's tool tip.
    int FileLineOfViewLine(int viewLine) const;

    QWidget* ePic3 = nullptr;     // the status panel
    PictureBox* eIcon = nullptr;  // its status icon
    QLabel* eLabel3 = nullptr;
    QCheckBox* eCheck4 = nullptr;  // the debug box
    QWidget* ePic4 = nullptr;      // the log panel
    QLabel* eLabel0 = nullptr;
    std::array<QCheckBox*, 4> eCheck{};  // the log category switches
    QPlainTextEdit* eText0 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user ticked or cleared the debug box; the session knows already.
    void DebugModeChanged(bool on);

private:
    void ShowStatusIcon(bool errors);
    // The status caption, each line cut to the room it has.
    void ShowStatusCaption();
    void ShowLogText(const QString& text);

    ScriptSession& m_session;
    bool m_iconShowsErrors = false;
    // Per line of the log view, the project file line of its entry (0: none).
    std::vector<int> m_viewFileLines;
};

}  // namespace abacor

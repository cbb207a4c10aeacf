#pragma once
// The gestures of abList outside the advanced calculator: a double click or Enter edits the
// selected line, the right button opens mVCalcMenu ("&Edit" as its bold default, "&Clear"), and
// Delete clears. What editing and clearing mean (a graph function or a script's display value)
// is the handler's; this class only turns gestures into the two commands.

#include <QObject>
#include <functional>

class QAction;
class QListWidget;
class QMenu;
class QWidget;

namespace abacor {

class ListEditing : public QObject {
    Q_OBJECT

public:
    enum class Command { Edit, Clear };
    // Called with the command and the selected line, which is from 0 to 31.
    using Handler = std::function<void(Command, int line)>;

    ListEditing(QListWidget* list, Handler handler, QObject* parent);

    // The gestures act only while this is on.
    void SetActive(bool active) { m_active = active; }

    // Runs a command on the selected line; without a selected line from 0 to 31 nothing happens.
    void Run(Command command);

    QMenu* mVCalcMenu = nullptr;
    QAction* mVCalc = nullptr;
    QAction* mVClear = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidget* m_list;
    QWidget* m_viewport;
    Handler m_handler;
    bool m_active = false;
};

}  // namespace abacor

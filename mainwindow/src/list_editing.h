#pragma once
// The commands of abList outside the advanced calculator: mVCalcMenu ("&Edit" as its bold
// default, "&Clear") and the list's gestures (ListGestures) turned into the two commands. What
// editing and clearing mean (a graph function or a script's display value) is the handler's.

#include <QObject>
#include <functional>

class QAction;
class QListWidget;
class QMenu;

namespace abacor {

class ListGestures;

class ListEditing : public QObject {
    Q_OBJECT

public:
    enum class Command { Edit, Clear };
    // Called with the command and the selected line, which is from 0 to 31.
    using Handler = std::function<void(Command, int line)>;

    ListEditing(QListWidget* list, Handler handler, QObject* parent);

    // The gestures act only while this is on.
    void SetActive(bool active);

    // Runs a command on the selected line; without a selected line from 0 to 31 nothing happens.
    void Run(Command command);

    QMenu* mVCalcMenu = nullptr;
    QAction* mVCalc = nullptr;
    QAction* mVClear = nullptr;

private:
    QListWidget* m_list;
    Handler m_handler;
    ListGestures* m_gestures = nullptr;
};

}  // namespace abacor

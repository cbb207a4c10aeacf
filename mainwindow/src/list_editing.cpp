/*
 * Builds the list's line-command menu, with Edit as its default and Clear, and sends its actions
 * and the list's gestures through Run. Run looks up the selected row and hands it to the handler.
 * ListGestures receives the menu and two callbacks in the order Edit, then Clear; SetActive
 * switches the gestures only.
 */
#include "list_editing.h"

#include <QListWidget>
#include <QMenu>
#include <utility>

#include "abacor/widgets/list_gestures.h"

namespace abacor {

namespace {

// Only rows 0 to 31 reach the handler; a selected row at 32 or beyond is dropped silently.
constexpr int kLines = 32;

}  // namespace

ListEditing::ListEditing(QListWidget* list, Handler handler, QObject* parent)
    : QObject(parent), m_list(list), m_handler(std::move(handler)) {
    mVCalcMenu = new QMenu(list);
    mVCalcMenu->setObjectName("mVCalcMenu");
    mVCalcMenu->setAccessibleName("Line commands");
    mVCalc = mVCalcMenu->addAction("&Edit");
    mVCalc->setObjectName("mVCalc");
    mVCalcMenu->addSeparator()->setObjectName("mVCalcMenu1");
    mVClear = mVCalcMenu->addAction("&Clear");
    mVClear->setObjectName("mVClear");
    mVCalcMenu->setDefaultAction(mVCalc);
    connect(mVCalc, &QAction::triggered, this, [this] { Run(Command::Edit); });
    connect(mVClear, &QAction::triggered, this, [this] { Run(Command::Clear); });
    m_gestures = new ListGestures(m_list,
                                  mVCalcMenu,
                                  {[this] { Run(Command::Edit); }, [this] { Run(Command::Clear); }},
                                  this);
}

void ListEditing::SetActive(bool active) {
    m_gestures->SetActive(active);
}

void ListEditing::Run(Command command) {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) return;
    // With several items selected, only the first item in the list's selection order counts.
    const int line = m_list->row(selected.front());
    if (line >= 0 && line < kLines) m_handler(command, line);
}

}  // namespace abacor

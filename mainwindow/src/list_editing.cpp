#include "list_editing.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <utility>

#include "abacor/widgets/list_keys.h"

namespace abacor {

namespace {

constexpr int kLines = 32;

}  // namespace

ListEditing::ListEditing(QListWidget* list, Handler handler, QObject* parent)
    : QObject(parent), m_list(list), m_viewport(list->viewport()), m_handler(std::move(handler)) {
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
    m_list->installEventFilter(this);
    m_viewport->installEventFilter(this);
}

void ListEditing::Run(Command command) {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) return;
    const int line = m_list->row(selected.front());
    if (line >= 0 && line < kLines) m_handler(command, line);
}

bool ListEditing::eventFilter(QObject* watched, QEvent* event) {
    if (!m_active) return QObject::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Compared by address only: the list sends events while it is being destroyed.
    if (watched == m_viewport) {
        if (type == QEvent::MouseButtonDblClick) {
            Run(Command::Edit);
            return true;
        }
        const auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (mouse && mouse->button() == Qt::RightButton) {
            if (type == QEvent::MouseButtonPress)
                SelectLineUnderPointer(m_list, mouse->position().toPoint());
            if (type == QEvent::MouseButtonRelease)
                mVCalcMenu->popup(mouse->globalPosition().toPoint());
            return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease;
        }
    } else if (watched == m_list && IsMenuKeyPress(event)) {
        mVCalcMenu->popup(MenuPlaceAtCurrentLine(m_list));
        return true;
    } else if (watched == m_list && type == QEvent::FocusIn) {
        SelectCurrentLineOnKeyboardFocus(m_list, event);
    } else if (watched == m_list) {
        const auto* key = dynamic_cast<QKeyEvent*>(event);
        if (key && type == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            Run(Command::Edit);
            return true;
        }
        if (key && type == QEvent::KeyRelease && key->key() == Qt::Key_Delete &&
            !key->isAutoRepeat()) {
            Run(Command::Clear);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace abacor

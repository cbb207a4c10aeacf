#include "mode_select.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace abacor {

namespace {

// Draws a separator entry as a line across the drop-down and hands every other entry to the
// combo box's own delegate, which draws it as the style draws menu entries.
class SeparatorDelegate : public QStyledItemDelegate {
public:
    SeparatorDelegate(QAbstractItemDelegate* entries, QObject* parent)
        : QStyledItemDelegate(parent), m_entries(entries) {
        m_blank.appendRow(new QStandardItem());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!ModeSelect::IsSeparatorText(index.data(Qt::DisplayRole).toString())) {
            m_entries->paint(painter, option, index);
            return;
        }
        // The row as the style draws an entry without a text, its selection included (a
        // separator can be chosen like any entry), with the line over it.
        m_entries->paint(painter, option, m_blank.index(0, 0));
        const bool selected = option.state & QStyle::State_Selected;
        QColor line = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        line.setAlphaF(0.5F);
        painter->save();
        painter->setPen(QPen(line, 0));
        const qreal y = QRectF(option.rect).center().y();
        painter->drawLine(QPointF(option.rect.left() + 4, y), QPointF(option.rect.right() - 4, y));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize entry = m_entries->sizeHint(option, index);
        // As tall as an entry, as the separator's text line was; a line needs no width.
        if (ModeSelect::IsSeparatorText(index.data(Qt::DisplayRole).toString()))
            return QSize(1, entry.height());
        return entry;
    }

private:
    QAbstractItemDelegate* m_entries;
    QStandardItemModel m_blank;  // one entry without a text
};

}  // namespace

ModeSelect::ModeSelect(QWidget* parent) : QComboBox(parent) {
    // Focus by click and keyboard, not by the wheel.
    setFocusPolicy(Qt::StrongFocus);
    view()->setTextElideMode(Qt::ElideRight);
    // Set on the view, so that the combo box's own delegate stays its child and alive.
    view()->setItemDelegate(new SeparatorDelegate(view()->itemDelegate(), this));
    // Installed after the drop-down's own filters, so this one sees a choice in the opened list
    // before the drop-down acts on it.
    m_list = view();
    m_listArea = view()->viewport();
    m_list->installEventFilter(this);
    m_listArea->installEventFilter(this);
    connect(this, &QComboBox::currentIndexChanged, this, &ModeSelect::IndexChanged);
    connect(this, &QComboBox::activated, this, &ModeSelect::Activated);
}

bool ModeSelect::IsSeparatorText(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar character) { return character == u'-'; });
}

void ModeSelect::MarkSeparators() {
    for (int index = 0; index < count(); ++index)
        if (IsSeparatorText(itemText(index)))
            setItemData(index, QStringLiteral("separator"), Qt::AccessibleTextRole);
}

void ModeSelect::IndexChanged(int index) {
    // A step reports itself once the combo box activates the entry.
    if (m_stepping) return;
    m_changedTo = m_choosingInList ? index : -1;
    emit Chosen(index);
}

void ModeSelect::Activated(int index) {
    if (m_stepping) {
        if (m_stepHandler) m_stepHandler(index);
        return;
    }
    // A choice in the opened list of another entry changed the index first and was reported
    // then; a choice of the entry shown changes nothing and is reported here. The activation of
    // a reported choice may name another entry than the one chosen: where the choice did nothing
    // (a separator), the window has put the entry in effect back before this activation comes,
    // and reporting that one would choose the project shown afresh, forgetting its values.
    const bool reported = m_choosingInList && m_changedTo >= 0;
    m_choosingInList = false;
    m_changedTo = -1;
    if (!reported) emit Chosen(index);
}

bool ModeSelect::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address only: the drop-down sends events while the combo box is destroyed.
    if (watched != m_list && watched != m_listArea) return QComboBox::eventFilter(watched, event);
    bool choosing = false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: choosing = watched == m_listArea; break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        choosing = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select ||
                   key == Qt::Key_Space;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyRelease: break;
    default: return QComboBox::eventFilter(watched, event);
    }
    m_choosingInList = choosing;
    // The drop-down chooses while it handles this event, or not at all.
    if (choosing) QTimer::singleShot(0, this, [this] { m_choosingInList = false; });
    return QComboBox::eventFilter(watched, event);
}

void ModeSelect::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (modifiers == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_PageUp: StepFrom(currentIndex() - 1, -1); return;
        case Qt::Key_Down:
        case Qt::Key_PageDown: StepFrom(currentIndex() + 1, 1); return;
        case Qt::Key_Home: StepFrom(0, 1); return;
        case Qt::Key_End: StepFrom(count() - 1, -1); return;
        default: break;
        }
    }
    // Everything else as the combo box does it: Alt+Down, F4 and Space open the list, letters
    // step to the entry they begin.
    m_stepping = true;
    QComboBox::keyPressEvent(event);
    m_stepping = false;
}

void ModeSelect::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint delta = event->angleDelta();
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    if (turn > 0) StepFrom(currentIndex() - 1, -1);
    if (turn < 0) StepFrom(currentIndex() + 1, 1);
}

void ModeSelect::StepFrom(int from, int direction) {
    for (int index = from; index >= 0 && index < count(); index += direction) {
        if (IsSeparatorText(itemText(index))) continue;
        if (!m_stepHandler) {
            setCurrentIndex(index);
            return;
        }
        if (m_stepHandler(index)) return;
    }
}

void ModeSelect::hidePopup() {
    // The opened list closes first and then reports the entry chosen in it, if any: Enter is
    // taken by the drop-down itself, before any filter here sees it.
    m_choosingInList = true;
    QTimer::singleShot(0, this, [this] { m_choosingInList = false; });
    QComboBox::hidePopup();
}

void ModeSelect::showPopup() {
    m_choosingInList = false;
    m_changedTo = -1;
    QComboBox::showPopup();
    // The drop-down widens to its longest entry; it is held within the window instead, where
    // long entries end in an ellipsis.
    QWidget* popup = view()->window();
    if (!popup || popup == window()) return;
    const QRect area = window()->geometry();
    QRect place = popup->geometry();
    if (place.width() <= area.width() && place.left() >= area.left() &&
        place.right() <= area.right())
        return;
    place.setWidth(std::min(place.width(), area.width()));
    place.moveLeft(std::clamp(place.left(), area.left(), area.right() + 1 - place.width()));
    popup->setGeometry(place);
}

}  // namespace abacor

#include "mode_select.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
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
}

bool ModeSelect::IsSeparatorText(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar character) { return character == u'-'; });
}

void ModeSelect::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void ModeSelect::showPopup() {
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

#include "mode_select.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

namespace abacor {

namespace {

// Draws a separator entry as a line and hands every other entry to the list's own delegate.
class SeparatorDelegate : public QStyledItemDelegate {
public:
    SeparatorDelegate(QAbstractItemDelegate* entries, QObject* parent)
        : QStyledItemDelegate(parent), m_entries(entries) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!ModeSelect::IsSeparatorText(index.data(Qt::DisplayRole).toString())) {
            m_entries->paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        // The selection's background as for any entry, then the line in the text's colour.
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const int y = option.rect.center().y();
        painter->drawLine(option.rect.left() + 4, y, option.rect.right() - 4, y);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize entry = m_entries->sizeHint(option, index);
        // A line needs no width of its own.
        if (ModeSelect::IsSeparatorText(index.data(Qt::DisplayRole).toString()))
            return QSize(1, entry.height());
        return entry;
    }

private:
    QAbstractItemDelegate* m_entries;
};

}  // namespace

ModeSelect::ModeSelect(QWidget* parent) : QComboBox(parent) {
    // Focus by click and keyboard, not by the wheel.
    setFocusPolicy(Qt::StrongFocus);
    view()->setTextElideMode(Qt::ElideRight);
    // Set on the view itself, which keeps the combo box's own delegate alive for the entries.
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

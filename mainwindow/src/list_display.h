#pragma once
// abList as the display lines of a script run: item n is display line n.

#include <QListWidget>

#include "abacor/script/display_list.h"
#include "abacor/widgets/qt_text.h"

namespace abacor {

class ListDisplay final : public DisplayList {
public:
    explicit ListDisplay(QListWidget* list) : m_list(list) {}

    void Clear() override { m_list->clear(); }
    void Add(std::string_view text) override { m_list->addItem(ToQString(text)); }
    void Replace(int index, std::string_view text) override {
        if (QListWidgetItem* item = m_list->item(index)) item->setText(ToQString(text));
    }
    void Select(int index) override { m_list->setCurrentRow(index); }
    int Selected() const override {
        const QList<QListWidgetItem*> selected = m_list->selectedItems();
        return selected.isEmpty() ? -1 : m_list->row(selected.front());
    }

private:
    QListWidget* m_list;
};

}  // namespace abacor

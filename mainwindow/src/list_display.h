#pragma once
// abList as the display lines of a script run: item n is display line n. A separator line, a run
// of hyphens, is read as "separator" by assistive technology rather than hyphen by hyphen.

#include <QListWidget>

#include "abacor/script/display_list.h"
#include "abacor/widgets/qt_text.h"

namespace abacor {

class ListDisplay final : public DisplayList {
public:
    explicit ListDisplay(QListWidget* list) : m_list(list) {}

    void Clear() override { m_list->clear(); }
    void Add(std::string_view text) override {
        auto* item = new QListWidgetItem(m_list);
        Write(item, text);
    }
    void Replace(int index, std::string_view text) override {
        if (QListWidgetItem* item = m_list->item(index)) Write(item, text);
    }
    void Select(int index) override { m_list->setCurrentRow(index); }
    int Selected() const override {
        const QList<QListWidgetItem*> selected = m_list->selectedItems();
        return selected.isEmpty() ? -1 : m_list->row(selected.front());
    }

private:
    static void Write(QListWidgetItem* item, std::string_view text) {
        item->setText(ToQString(text));
        const bool separator =
            text.size() > 1 && text.find_first_not_of('-') == std::string_view::npos;
        item->setData(Qt::AccessibleTextRole,
                      separator ? QVariant(QStringLiteral("separator")) : QVariant());
    }

    QListWidget* m_list;
};

}  // namespace abacor

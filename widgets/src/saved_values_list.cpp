/*
 * Keeps a fixed number of text values, one per row of a list widget, and acts on them through a
 * context menu and list gestures. The constructor builds seven menu actions, and each action's
 * index is cast straight to a Command. RunCommand reads the selected row, changes the stored value
 * or the input line, and redraws that row. Full refills use ListingLine, while changes use
 * UpdateLine or ClearedLine, which pad the slot number differently when annotated forms are on.
 */
#include "abacor/widgets/saved_values_list.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include "abacor/common/result.h"
#include "abacor/common/text.h"
#include "abacor/widgets/list_gestures.h"
#include "abacor/widgets/qt_text.h"

namespace abacor {

SavedValuesList::SavedValuesList(QListWidget* list, QLineEdit* input, QLineEdit* output,
                                 SavedValuesSettings settings, PromptFunction prompt,
                                 std::function<void()> recalculate, QObject* parent)
    : QObject(parent),
      m_list(list),
      m_input(input),
      m_output(output),
      m_settings(std::move(settings)),
      m_prompt(std::move(prompt)),
      m_recalculate(std::move(recalculate)),
      m_menu(new QMenu(list)) {
    m_menu->setObjectName("mAbacorMenu");
    m_menu->setAccessibleName("Saved value commands");
    const QString captions[] = {"&Edit",
                                "Save &result here",
                                "Save &term here",
                                "&Add to term",
                                "&Use as term",
                                "&Clear",
                                m_settings.clearAllCaption};
    // Each action's index doubles as its Command value, so the caption order above must follow the
    // order of the Command enumeration.
    for (int index = 0; index < 7; ++index) {
        QAction* action = m_menu->addAction(captions[index]);
        action->setObjectName(QString("mAbacor(%1)").arg(index));
        connect(action, &QAction::triggered, this, [this, index] {
            RunCommand(static_cast<Command>(index));
        });
        m_actions[index] = action;
    }
    m_menu->setDefaultAction(m_actions[Edit]);
    ListGestures::Commands commands;
    commands.edit = [this] { RunCommand(Edit); };
    // Delete clears the selected slot; without one it does nothing, not even recalculate.
    if (m_settings.keyGestures)
        commands.clear = [this] {
            if (SelectedSlot() >= 0) RunCommand(Clear);
        };
    m_gestures = new ListGestures(m_list, m_menu, std::move(commands), this);
    m_gestures->SetActive(true);
}

void SavedValuesList::SetActive(bool active) {
    m_gestures->SetActive(active);
}

// Gives " = " plus the annotation only when a callback is set, the answer differs from the value
// and HasValue accepts it; otherwise it gives an empty string.
QString SavedValuesList::ResultText(const QString& value) const {
    if (value.isEmpty()) return {};
    if (!m_settings.annotation) return {};
    const std::string answer = m_settings.annotation(ToStdString(value));
    const QString result = ToQString(answer);
    if (result != value && HasValue(answer)) return " = " + result;
    return {};
}

QString SavedValuesList::ListingLine(int slot) const {
    const QString value = ToQString(m_values[slot]);
    // A width of -2 left-aligns the number in two columns, so slot 3 holding "12" reads "3 : 12".
    // UpdateLine uses width 2 and gives " 3: 12".
    if (!m_settings.annotatedForms) return QString("%1: %2").arg(slot, -2).arg(value);
    return QString("%1: %2%3").arg(slot, -2).arg(value, ResultText(value));
}

QString SavedValuesList::UpdateLine(int slot) const {
    if (!m_settings.annotatedForms) return ListingLine(slot);
    const QString value = ToQString(m_values[slot]);
    return QString("%1: %2%3").arg(slot, 2).arg(value, ResultText(value));
}

QString SavedValuesList::ClearedLine(int slot) const {
    // The plain form keeps the same "3 : " shape as ListingLine. The annotated form is
    // right-aligned with no trailing blank, as in " 3:".
    if (!m_settings.annotatedForms) return QString("%1: ").arg(slot, -2);
    return QString("%1:").arg(slot, 2);
}

void SavedValuesList::SetLine(int slot, const QString& text) {
    // item() gives null for a row that is not there, so a slot outside the list is skipped.
    if (QListWidgetItem* item = m_list->item(slot)) item->setText(text);
}

void SavedValuesList::Refill() {
    m_list->clear();
    for (int slot = 0; slot < kSlots; ++slot) m_list->addItem(ListingLine(slot));
}

int SavedValuesList::SelectedSlot() const {
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) return -1;
    const int row = m_list->row(selected.front());
    // A selected row outside the slot range counts as no selection.
    return row >= 0 && row < kSlots ? row : -1;
}

void SavedValuesList::RunCommand(Command command) {
    // With no selected slot, no command runs, not even ClearAll, but recalculate still runs below.
    const int slot = SelectedSlot();
    if (slot >= 0) {
        std::string& value = m_values[slot];
        switch (command) {
        case Edit: {
            const QString answer =
                m_prompt(m_settings.editTitle, m_settings.editPrompt, ToQString(value));
            // An empty answer keeps the old value unless emptyAnswerEmptiesSlot is set; the row is
            // redrawn either way.
            if (!answer.isEmpty() || m_settings.emptyAnswerEmptiesSlot)
                value = m_settings.trimEditAnswer ? std::string(TrimBlanks(ToStdString(answer)))
                                                  : ToStdString(answer);
            SetLine(slot, UpdateLine(slot));
            // After the dialog the next thing typed is most likely a term that uses the value.
            m_input->setFocus(Qt::OtherFocusReason);
            break;
        }
        case SaveResult:
            value = ToStdString(m_output->text());
            SetLine(slot, UpdateLine(slot));
            break;
        case SaveTerm:
            value = ToStdString(m_input->text());
            SetLine(slot, UpdateLine(slot));
            break;
        // The blank is added even when the input is empty, so "" with value "5" becomes " 5".
        case AddToTerm: m_input->setText(m_input->text() + " " + ToQString(value)); break;
        case UseAsTerm: m_input->setText(ToQString(value)); break;
        case Clear:
            value.clear();
            SetLine(slot, ClearedLine(slot));
            break;
        case ClearAll:
            // Every row is rebuilt, and the current row and selection are then dropped. Until the
            // user picks a row again, every command does nothing.
            m_list->clear();
            for (int index = 0; index < kSlots; ++index) {
                m_values[index].clear();
                m_list->addItem(ClearedLine(index));
            }
            m_list->setCurrentRow(-1);
            m_list->clearSelection();
            break;
        }
    }
    // Runs after every command, including when nothing was selected.
    m_recalculate();
}

}  // namespace abacor

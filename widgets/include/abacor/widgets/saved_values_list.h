#pragma once
// The 32 saved values of the advanced calculators: the list lines, the pop-up menu with its
// seven commands, and the list's mouse and key gestures (ListGestures). The windows differ in the
// line forms, the Edit dialog and the gestures; those differences are settings.

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <span>
#include <string>

#include "abacor/widgets/prompt.h"

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QWidget;

namespace abacor {

class ListGestures;

struct SavedValuesSettings {
    // The value of a stored term, as the window's engine answers it.
    using Annotation = std::function<std::string(const std::string& text)>;

    // The full release numbers its lines in three forms and shows the value of a stored term,
    // which `annotation` works out; the earlier windows write every line as "n : text".
    bool annotatedForms = true;
    Annotation annotation;
    QString editTitle;
    QString editPrompt;
    bool trimEditAnswer = true;           // otherwise stored exactly as typed
    bool emptyAnswerEmptiesSlot = false;  // otherwise an empty answer keeps the slot
    bool keyGestures = true;              // Enter edits, Delete clears
    QString clearAllCaption = "Clear a&ll";

    // The earlier windows: plain "n : text" lines, an Edit dialog that stores what was typed and
    // empties the slot on an empty answer, and no key gestures.
    static SavedValuesSettings EarlierWindows() {
        SavedValuesSettings settings;
        settings.annotatedForms = false;
        settings.editTitle = "Edit value";
        settings.editPrompt = "Enter new value.";
        settings.trimEditAnswer = false;
        settings.emptyAnswerEmptiesSlot = true;
        settings.keyGestures = false;
        return settings;
    }
};

class SavedValuesList : public QObject {
    Q_OBJECT

public:
    static constexpr int kSlots = 32;
    enum Command { Edit, SaveResult, SaveTerm, AddToTerm, UseAsTerm, Clear, ClearAll };

    SavedValuesList(QListWidget* list, QLineEdit* input, QLineEdit* output,
                    SavedValuesSettings settings, PromptFunction prompt,
                    std::function<void()> recalculate, QObject* parent = nullptr);

    std::span<const std::string> Values() const { return m_values; }
    QMenu* Menu() const { return m_menu; }
    QAction* Action(Command command) const { return m_actions[command]; }

    // The gestures belong to the saved values only while this is on (the advanced calculator).
    void SetActive(bool active);

    // Empties the list and writes every slot in its listing form.
    void Refill();

    // Runs a menu command on the selected line; without one it changes nothing. The window
    // recalculates afterwards in every case.
    void RunCommand(Command command);

    // " = value" when the stored text is a term with a value of its own, else "".
    QString ResultText(const QString& value) const;

private:
    int SelectedSlot() const;
    QString ListingLine(int slot) const;
    QString UpdateLine(int slot) const;
    QString ClearedLine(int slot) const;
    void SetLine(int slot, const QString& text);

    QListWidget* m_list;
    QLineEdit* m_input;
    QLineEdit* m_output;
    SavedValuesSettings m_settings;
    PromptFunction m_prompt;
    std::function<void()> m_recalculate;
    std::array<std::string, kSlots> m_values;
    QMenu* m_menu;
    std::array<QAction*, 7> m_actions{};
    ListGestures* m_gestures = nullptr;
};

}  // namespace abacor

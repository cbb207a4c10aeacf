#pragma once
// The calculator lines of the two windows with a simple and an advanced calculator, the full
// release's and its beta's: the input line, the result line and the help line, the live
// calculation of the term (or its selected part) with the window's edition of the engine, the 32
// saved values of the advanced calculator in the window's list, and the keys that copy the result
// and clear the term. The window places the list and says which mode it shows; this part asks the
// engine and fills its lines.

#include <QObject>
#include <optional>

#include "abacor/common/mode_kind.h"
#include "abacor/widgets/prompt.h"
#include "abacor/widgets/saved_values_list.h"
#include "abacor/widgets/twips.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace abacor {

struct Edition;
class LiveCalculation;
class ResultKeys;

// Where the two windows differ.
struct CalculatorLinesSettings {
    const Edition* edition = nullptr;  // the engine's edition every calculation uses
    TwipRect outputPlace;              // the result line's place
    bool outputReadOnly = true;        // the beta's result line takes typing, overwritten at once
    // The advanced calculator's third help line ends in "var()", which the engine adds when a
    // term can reach a saved value: the earlier windows ask for it, the full release does not.
    bool helpNamesVar = false;
    // The list also shows other modes' lines (the full release's graph mode and scripts), so the
    // saved values are written into it anew whenever the advanced calculator shows. A list of
    // the saved values alone is the window's to fill once.
    bool listShared = false;
    SavedValuesSettings savedValues;
};

class CalculatorLines : public QObject {
    Q_OBJECT

public:
    // Creates the input, result and help lines on `window`; the saved values live in `list`.
    CalculatorLines(QWidget* window, QListWidget* list, CalculatorLinesSettings settings,
                    PromptFunction prompt);

    // Shows the lines and fills them for `kind`; any kind but the two calculators hides them,
    // turns their keys off and stops calculating.
    void Show(ModeKind kind);

    // Calculates the term, or its selected part, while a calculator is shown.
    void Recalculate();

    SavedValuesList* SavedValues() const { return m_savedValues; }

    QLineEdit* abInput = nullptr;
    QLineEdit* abOutput = nullptr;
    QLabel* abInfo = nullptr;

private:
    // What the engine answers for the term in the calculator shown, nothing outside one.
    std::optional<std::string> Calculation(const std::string& term) const;
    // The help lines of each calculator, as the engine words them.
    std::string SimpleHelp() const;
    std::string AdvancedHelp() const;

    const Edition& m_edition;
    bool m_helpNamesVar;
    bool m_listShared;
    std::optional<ModeKind> m_kind;  // the calculator shown, or none
    LiveCalculation* m_live = nullptr;
    SavedValuesList* m_savedValues = nullptr;
    ResultKeys* m_keys = nullptr;
};

}  // namespace abacor

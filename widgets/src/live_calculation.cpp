#include "abacor/widgets/live_calculation.h"

#include <QEvent>
#include <QLineEdit>

#include "abacor/widgets/controls.h"

namespace abacor {

LiveCalculation::LiveCalculation(QLineEdit* input, Calculation calculation, Display display,
                                 QObject* parent)
    : QObject(parent),
      m_input(input),
      m_calculation(std::move(calculation)),
      m_display(std::move(display)) {
    connect(m_input, &QLineEdit::textChanged, this, &LiveCalculation::Recalculate);
    m_input->installEventFilter(this);
}

QString LiveCalculation::Term(const QLineEdit* input) {
    return input->hasSelectedText() ? input->selectedText() : input->text();
}

void LiveCalculation::Recalculate() {
    const std::optional<std::string> result = m_calculation(Term(m_input).toStdString());
    if (!result) return;
    const QString shown = QString::fromStdString(*result);
    m_display(shown);
    AnnounceResult(m_input, shown);
}

bool LiveCalculation::eventFilter(QObject* watched, QEvent* event) {
    // Moving the caret or the selection changes no text, yet changes the term. Key presses and
    // mouse moves have already updated the selection when the release arrives.
    if (watched == m_input &&
        (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease))
        Recalculate();
    return QObject::eventFilter(watched, event);
}

}  // namespace abacor

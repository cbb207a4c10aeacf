/*
 * Builds the Value at x dialog: a term field above a read-only, selectable list of each plotted
 * function's value, with Copy and Close buttons. Every edit of the term calls Recalculate, which
 * works out x once with ValueOfXTerm, asks GraphValueAt for each non-empty function slot and
 * rewrites the whole list. Copy puts exactly the text on show on the clipboard, through Values,
 * and is disabled while the term has no value.
 */
#include "value_at_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "abacor/engine.h"
#include "abacor/script/graph_reading.h"
#include "abacor/widgets/controls.h"
#include "abacor/widgets/qt_text.h"

namespace abacor {

ValueAtDialog::ValueAtDialog(QWidget* parent, const GraphFunctionSlots& functions, const QString& x)
    : QDialog(parent), m_functions(functions) {
    setObjectName("valueAtX");
    setWindowTitle(tr("Value at x"));
    // The dialog deletes itself once closed, so a caller must not keep or delete the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    m_x = new QLineEdit(x, this);
    m_x->setObjectName("xTerm");
    m_x->setToolTip(tr("A term, worked out as the calculator does: 1/4, P/2, -2^3"));
    auto* form = new QFormLayout;
    form->addRow(tr("&x:"), m_x);

    m_values = new QPlainTextEdit(this);
    m_values->setObjectName("values");
    // Read-only but selectable, by the mouse and by the keys, so any part can be copied.
    m_values->setReadOnly(true);
    m_values->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_values->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_values->setFont(ListFont());
    Describe(m_values, tr("Values"), tr("Each plotted function's value at x"));

    m_copy = new QPushButton(tr("&Copy"), this);
    m_copy->setObjectName("copy");
    m_copy->setToolTip(tr("Copies every line"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_copy, QDialogButtonBox::ActionRole);
    // Enter in the term is no reason to close the dialog.
    m_copy->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_values, 1);
    layout->addWidget(buttons);
    resize(420, 300);

    connect(m_x, &QLineEdit::textChanged, this, &ValueAtDialog::Recalculate);
    connect(m_copy, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(Values());
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The field got its text before the signal was connected, so this first call is what fills the
    // list for the given x.
    Recalculate();
    // With the given x selected, the first key typed replaces it.
    m_x->selectAll();
}

QString ValueAtDialog::Values() const {
    return m_values->toPlainText();
}

void ValueAtDialog::Recalculate() {
    const std::optional<double> x = ValueOfXTerm(ToStdString(m_x->text()));
    if (!x) {
        // A blank term gets a prompt instead of the no-value message, keeping the two cases apart.
        m_values->setPlainText(m_x->text().trimmed().isEmpty() ? tr("Type a term for x.")
                                                               : tr("The term has no value."));
        m_copy->setEnabled(false);
        return;
    }
    // x apart from the values, which a function named x would otherwise repeat.
    QStringList lines{QStringLiteral("x = ") + ToQString(NumberText(*x)), QString()};
    for (const std::string& function : m_functions) {
        // Empty slots are unused function places and get no line.
        if (function.empty()) continue;
        const GraphValue value = GraphValueAt(function, *x);
        lines << ToQString(function) + (value.has ? QStringLiteral(" = ") + ToQString(value.text)
                                                  : tr(" has no value"));
    }
    // A size of 2 means only the x line and the blank line were added: every slot was empty.
    if (lines.size() == 2) lines << tr("No function is plotted.");
    m_values->setPlainText(lines.join('\n'));
    m_copy->setEnabled(true);
}

}  // namespace abacor

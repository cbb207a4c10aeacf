/*
 * Turns text into a QString with every line end as a single newline.
 */
#include "abacor/widgets/qt_text.h"

namespace abacor {

QString DisplayText(std::string_view text) {
    QString shown = ToQString(text);
    // Pairs first; otherwise each pair would become two newlines.
    shown.replace("\r\n", "\n");
    shown.replace(u'\r', u'\n');
    return shown;
}

}  // namespace abacor

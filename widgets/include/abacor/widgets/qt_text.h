#pragma once
// The one crossing between the core's UTF-8 texts and Qt's strings.

#include <QString>
#include <string>
#include <string_view>

namespace abacor {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStdString(const QString& text) {
    return text.toStdString();
}

// The engine's help texts separate their lines with a carriage return (and a line feed);
// labels break lines at line feeds only.
QString DisplayText(std::string_view text);

}  // namespace abacor

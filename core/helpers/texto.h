#pragma once

#include <QString>

namespace texto {

/// Characters of `s` as the databases and the operator count them: a character outside the basic
/// plane (an emoji) is one, not the two UTF-16 units QString::size() reports.
inline qsizetype caracteres(const QString& s) {
    qsizetype n = 0;
    for (const QChar c : s)
        n += c.isLowSurrogate() ? 0 : 1;
    return n;
}

} // namespace texto

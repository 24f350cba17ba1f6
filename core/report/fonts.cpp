/*
 * Maps report fonts to QFont. A metric-compatible substitute is listed ahead of the named family,
 * or Liberation Sans after an unlisted one, so the first installed family is used.
 */
#include "core/report/fonts.h"

namespace report {

namespace {

QStringList familiesFor(const QString& family)
{
    const QString f = family.toLower();
    // Names match case-insensitively: "ARIAL" also gets Liberation Sans first.
    if (f == u"arial" || f == u"helvetica")
        return {QStringLiteral("Liberation Sans"), family};
    if (f == u"tahoma" || f == u"verdana")
        return {QStringLiteral("DejaVu Sans"), family};
    if (f == u"times new roman")
        return {QStringLiteral("Liberation Serif"), family};
    if (f == u"courier new")
        return {QStringLiteral("Liberation Mono"), family};
    return {family, QStringLiteral("Liberation Sans")};
}

} // namespace

QFont toQFont(const Font& font, double pointScale)
{
    QFont f;
    f.setFamilies(familiesFor(font.family));
    f.setPointSizeF(font.pointSize * pointScale);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

} // namespace report

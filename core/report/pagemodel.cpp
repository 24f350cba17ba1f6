/*
 * Looks up a page's items by exact text or by element name, in placing order; the pointers point
 * into the page's own items.
 */
#include "core/report/pagemodel.h"

namespace report {

QList<const PageItem*> Page::itemsWithText(const QString& text) const
{
    QList<const PageItem*> out;
    for (const PageItem& item : items) {
        if (item.text == text)
            out << &item;
    }
    return out;
}

QList<const PageItem*> Page::itemsNamed(const QString& name) const
{
    QList<const PageItem*> out;
    for (const PageItem& item : items) {
        if (item.name == name)
            out << &item;
    }
    return out;
}

} // namespace report

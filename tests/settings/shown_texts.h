#pragma once

#include <QStringList>
#include <QWidget>

namespace vorna::test {

// What a page shows and names to screen readers, widget by widget in the order the page made
// them: each widget's accessible name and description (a kit text's is its text).
inline QStringList shownTexts(const QWidget *page)
{
    QStringList texts;
    for (const QWidget *widget : page->findChildren<QWidget *>()) {
        for (const QString &text : {widget->accessibleName(), widget->accessibleDescription()}) {
            if (!text.isEmpty())
                texts << text;
        }
    }
    return texts;
}

}  // namespace vorna::test

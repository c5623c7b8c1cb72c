#include "appearance_change.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace vorna {

QEvent::Type appearanceChangeEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void notifyAppearanceChanged(QWidget *root)
{
    if (!root)
        return;
    // A widget may rebuild its children on the event; those it deletes are skipped.
    QList<QPointer<QWidget>> widgets{root};
    for (QWidget *child : root->findChildren<QWidget *>())
        widgets.append(child);
    for (const QPointer<QWidget> &widget : widgets) {
        if (!widget)
            continue;
        QEvent event(appearanceChangeEvent());
        QCoreApplication::sendEvent(widget, &event);
    }
}

}  // namespace vorna

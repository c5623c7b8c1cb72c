/*
 * Broadcasts one custom event through a widget tree and runs callbacks on it. The sender delivers
 * it to each widget synchronously; a hook, installed as an event filter and owned by its widget,
 * catches it there.
 */
#include "appearance_change.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace vorna {

namespace {

class AppearanceHook final : public QObject
{
public:
    AppearanceHook(QWidget *widget, std::function<void()> apply)
        : QObject(widget)
        , m_apply(std::move(apply))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == appearanceChangeEvent() && m_apply)
            m_apply();
        // False passes the event on to the widget's own handling.
        return false;
    }

private:
    std::function<void()> m_apply;
};

}  // namespace

QEvent::Type appearanceChangeEvent()
{
    // Each registration yields a new number, so the static keeps senders and hooks on the same
    // one.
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

namespace vorna {

void onAppearanceChange(QWidget *widget, std::function<void()> apply)
{
    if (widget)
        new AppearanceHook(widget, std::move(apply));
}

}  // namespace vorna

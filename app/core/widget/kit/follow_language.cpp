#include "follow_language.h"

#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vorna {

namespace {

// Watches the application's widgets for a new parent, on behalf of those still waiting for
// their texts: a placement under localizations sends the event to the waiting widgets at
// or below the placed one, in the order they began to wait, and ends their wait.
class PlacementWatcher final : public QObject
{
public:
    using QObject::QObject;

    void await(QWidget *widget) { m_waiting.try_emplace(widget, m_next++); }
    void forget(QWidget *widget) { m_waiting.erase(widget); }
    bool awaits(QWidget *widget) const { return m_waiting.contains(widget); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ParentChange || m_waiting.empty() || !watched->isWidgetType())
            return false;
        auto *placed = static_cast<QWidget *>(watched);
        std::vector<std::pair<quint64, QWidget *>> below;
        for (const auto &[widget, order] : m_waiting) {
            if (isAtOrBelow(widget, placed))
                below.emplace_back(order, widget);
        }
        // The parent chains are shorter to walk than the lookup of localizations.
        if (below.empty() || !AppLocalizations::of(placed))
            return false;
        std::ranges::sort(below);
        // Reading texts may build, move or delete widgets: each is reached through a guard.
        std::vector<QPointer<QWidget>> reached;
        reached.reserve(below.size());
        for (const auto &[order, widget] : below) {
            m_waiting.erase(widget);
            reached.emplace_back(widget);
        }
        QEvent textsPlaced(textKeysPlacedEvent());
        for (const QPointer<QWidget> &widget : reached) {
            if (widget)
                QCoreApplication::sendEvent(widget, &textsPlaced);
        }
        return false;
    }

private:
    static bool isAtOrBelow(const QWidget *widget, const QWidget *ancestor)
    {
        for (; widget; widget = widget->parentWidget()) {
            if (widget == ancestor)
                return true;
        }
        return false;
    }

    // Each waiting widget with the order in which it began to wait.
    std::unordered_map<QWidget *, quint64> m_waiting;
    quint64 m_next = 0;
};

// The watcher of the running application, made with its first waiting widget; it goes with
// its application, and a later application gets one anew.
PlacementWatcher *watcher(bool make)
{
    static QPointer<PlacementWatcher> current;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    if (!current || current->parent() != application) {
        if (!make)
            return nullptr;
        current = new PlacementWatcher(application);
        application->installEventFilter(current);
    }
    return current;
}

// A child of the widget it watches, so that both go together.
class LanguageFollower final : public QObject
{
public:
    LanguageFollower(QWidget *widget, std::function<void()> read)
        : QObject(widget)
        , m_widget(widget)
        , m_read(std::move(read))
    {
        widget->installEventFilter(this);
        if (!readIfPlaced())
            awaitTextKeys(widget);
    }

    ~LanguageFollower() override { stopAwaitingTextKeys(m_widget); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget &&
            (event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange ||
             event->type() == textKeysPlacedEvent()) &&
            readIfPlaced())
            textKeysRead(m_widget);
        return false;
    }

private:
    bool readIfPlaced()
    {
        if (!AppLocalizations::of(m_widget))
            return false;
        m_read();
        return true;
    }

    QWidget *m_widget;
    std::function<void()> m_read;
};

}  // namespace

void followLanguage(QWidget *widget, std::function<void()> read)
{
    new LanguageFollower(widget, std::move(read));
}

QEvent::Type textKeysPlacedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void awaitTextKeys(QWidget *widget)
{
    if (AppLocalizations::of(widget))
        return;
    if (PlacementWatcher *placements = watcher(true))
        placements->await(widget);
}

void textKeysRead(QWidget *widget)
{
    PlacementWatcher *placements = watcher(false);
    if (placements && placements->awaits(widget) && AppLocalizations::of(widget))
        placements->forget(widget);
}

void stopAwaitingTextKeys(QWidget *widget)
{
    if (PlacementWatcher *placements = watcher(false))
        placements->forget(widget);
}

}  // namespace vorna

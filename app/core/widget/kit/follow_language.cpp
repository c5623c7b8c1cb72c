#include "follow_language.h"

#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace vorna {

namespace {

// Watches every widget of the application for a new parent.
class PlacementWatcher final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ParentChange || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!AppLocalizations::of(widget))
            return false;
        QEvent placed(textKeysPlacedEvent());
        QCoreApplication::sendEvent(widget, &placed);
        for (QWidget *child : widget->findChildren<QWidget *>())
            QCoreApplication::sendEvent(child, &placed);
        return false;
    }
};

// A child of the widget it watches, so that both go together.
class LanguageFollower final : public QObject
{
public:
    LanguageFollower(QWidget *widget, std::function<void()> read)
        : QObject(widget)
        , m_widget(widget)
        , m_read(std::move(read))
    {
        watchTextKeyPlacements();
        widget->installEventFilter(this);
        readIfPlaced();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget &&
            (event->type() == QEvent::Polish || event->type() == QEvent::LanguageChange ||
             event->type() == textKeysPlacedEvent()))
            readIfPlaced();
        return false;
    }

private:
    void readIfPlaced()
    {
        if (AppLocalizations::of(m_widget))
            m_read();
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

void watchTextKeyPlacements()
{
    // The watcher goes with its application; a later application is watched anew.
    static QPointer<QCoreApplication> watched;
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || watched == application)
        return;
    watched = application;
    application->installEventFilter(new PlacementWatcher(application));
}

}  // namespace vorna

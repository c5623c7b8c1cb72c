#pragma once

// The app root as the tracking widgets see it: the settings stand-in (theme, language,
// navigator) on the fake server, with a signed-in user and a host page to mount widgets in.
#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include "core/widget/kit/kit_text.h"

#include <QVBoxLayout>

#include <functional>

namespace vorna::test {

// A page of the navigator that shows the widget the test makes for it.
class TrackingHostPage final : public QWidget
{
public:
    explicit TrackingHostPage(QWidget *parent)
        : QWidget(parent)
    {
        (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    }
};

class TrackingWidgetTest : public AppFixture
{
protected:
    TrackingWidgetTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 36000}}),
               QStringLiteral("refresh"));
        m_root->routes.add(
            QStringLiteral("/TrackingHostPage"),
            [](const RouteState &, QWidget *parent) { return new TrackingHostPage(parent); });
    }
    ~TrackingWidgetTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    // Opens the host page and mounts what make builds under it.
    template <typename Widget> Widget *mount(const std::function<Widget *(QWidget *)> &make)
    {
        m_root->open(QStringLiteral("/TrackingHostPage"));
        auto *host = qobject_cast<QWidget *>(m_root->navigator->currentPage());
        Widget *widget = make(host);
        host->layout()->addWidget(widget);
        AppRootStandIn::settle();
        return widget;
    }
    static QStringList shownTexts(const QWidget *widget)
    {
        QStringList all;
        for (const KitText *text : widget->findChildren<KitText *>()) {
            if (text->isVisibleTo(widget))
                all << text->text();
        }
        return all;
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test

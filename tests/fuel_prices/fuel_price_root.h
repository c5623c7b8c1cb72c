#pragma once

// The root as the fuel-price page sees it: the settings stand-in (theme, language,
// navigator), the session with the holders the features register (the depot holder and the
// alerts), the real route table entry of the page and a stand-in for the tab shell.
#include "features/noc_price/api/noc_price_holder.h"
#include "features/noc_price/noc_price_routes.h"
#include "features/subscription/subscription_feature.h"

#include "core/bloc/provider.h"
#include "core/bloc/session_scope.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <memory>

namespace vorna::test {

class FuelPriceTest : public AppFixture
{
protected:
    FuelPriceTest()
    {
        signIn(jwt({{"sub", "u1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        registerNocPriceHolder(m_registry);
        registerNocPriceFeature(m_registry);
        registerSubscriptionFeature(m_registry);
        ProviderScope::of(&m_root->window).provideSession(&m_session);
        m_registry.provideTo(&m_root->window, m_session);
        m_registry.addRoutesTo(m_root->routes);
        m_root->routes.add(kNavBottomRoute.path(), [](const RouteState &, QWidget *parent) {
            return new QWidget(parent);
        });
        m_root->navigator->go(QStringLiteral("/ProbePage"));
        m_root->window.show();
        AppRootStandIn::settle();
    }
    ~FuelPriceTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }

    void answer(const char *method, const char *path, const QByteArray &body, int status = 200)
    {
        m_server.on(method, QByteArray("/v2") + path, ScriptedResponse::json(status, body));
    }
    int requests(const char *method, const char *path) const
    {
        return m_server.requestCount(method, QByteArray("/v2") + path);
    }

    FeatureRegistry m_registry;
    SessionScope m_session;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test

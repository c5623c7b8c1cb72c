#pragma once

// The app root as the platform settings pages see it: the settings pages' stand-in with the
// platform routes, signed in, and the configuration document kept by the fake platform.
#include "features/admin/admin_platform_routes.h"

#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {

class AdminPlatformTest : public AppFixture
{
protected:
    AdminPlatformTest()
    {
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addAdminPlatformRoutes(m_root->routes);
    }
    ~AdminPlatformTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    // The configuration on the platform: GET gives it, PATCH replaces the keys it names
    // and gives the whole document.
    void serveConfig(nlohmann::ordered_json document)
    {
        m_config = std::move(document);
        m_server.onRequest("GET", "/v2/admin/config", [this](const RecordedRequest &) {
            return ScriptedResponse::json(200, QByteArray::fromStdString(m_config.dump()));
        });
        m_server.onRequest("PATCH", "/v2/admin/config", [this](const RecordedRequest &r) {
            const nlohmann::ordered_json patch = nlohmann::ordered_json::parse(r.body);
            for (const auto &[key, value] : patch.items())
                m_config[key] = value;
            return ScriptedResponse::json(200, QByteArray::fromStdString(m_config.dump()));
        });
    }
    // The bodies of the requests method sent to path, in order.
    std::vector<nlohmann::ordered_json> bodies(const QByteArray &method,
                                               const QByteArray &path) const
    {
        std::vector<nlohmann::ordered_json> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found.push_back(nlohmann::ordered_json::parse(request.body));
        }
        return found;
    }

    template <typename Page> Page *open(const QString &location)
    {
        m_root->open(location);
        waitUntil([this] { return qobject_cast<Page *>(m_root->navigator->currentPage()); });
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }

    nlohmann::ordered_json m_config = nlohmann::ordered_json::object();
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test

/*
 * Gives page tests a signed-in app root, a server they can script and a record of what was sent to
 * it. A test puts its answers in place with serve(), moves m_root to a page with open() and reads
 * the recorded requests back through bodies() and queries(). The answers have to be served before
 * the step that asks for them.
 */
#pragma once

// The app root as the publishing pages see it: the settings pages' stand-in with the
// publishing routes, signed in as an administrator, over the fake platform.
#include "features/admin_content/admin_content_routes.h"

#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>


namespace vorna::test {

class AdminContentTest : public AppFixture
{
protected:
    AdminContentTest()
    {
        // The token runs out 3600 seconds, one hour, after the fixture's own clock, so it is valid
        // by that clock.
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        addAdminContentRoutes(m_root->routes);
    }
    ~AdminContentTest() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }

    void serve(const QByteArray &method, const QByteArray &path, const char *json, int status = 200)
    {
        m_server.on(method, path, ScriptedResponse::json(status, QByteArray(json)));
    }
    // The bodies of the requests method sent to path, in order.
    std::vector<nlohmann::ordered_json> bodies(const QByteArray &method,
                                               const QByteArray &path) const
    {
        std::vector<nlohmann::ordered_json> found;
        for (const RecordedRequest &request : m_server.requests()) {
            // An empty body is kept as a null value, because parse() would throw on it and
            // skipping it would make the count wrong.
            if (request.method == method && request.path == path)
                found.push_back(request.body.isEmpty()
                                    ? nlohmann::ordered_json()
                                    : nlohmann::ordered_json::parse(request.body));
        }
        return found;
    }
    QList<QByteArray> queries(const QByteArray &method, const QByteArray &path) const
    {
        QList<QByteArray> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request.rawQuery;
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
        // Null when the current page is of another type, which tests use to see that a page was
        // left.
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }

    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test

#pragma once
// The administrators' support and claim pages through their real routes, holders and
// repositories against the fake server, under the root's stand-in with a session's unread
// count.

#include "features/admin_support/admin_support_routes.h"
#include "features/admin_support/api/admin_support_unread.h"

#include "core/bloc/provider.h"
#include "core/network/api_service_v2.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/feedback/snack_panel.h"

#include "app_fixture.h"
#include "app_root_stand_in.h"
#include "run_task.h"
#include "test_jwt.h"

#include <nlohmann/json.hpp>

#include <QTest>

namespace vorna::test {

inline QByteArray jsonBytes(const nlohmann::ordered_json &value)
{
    return QByteArray::fromStdString(value.dump());
}

class AdminSupportFixture : public AppFixture
{
protected:
    AdminSupportFixture()
    {
        signIn(jwt({{"sub", "a1"}, {"exp", m_clock.now().toSecsSinceEpoch() + 3600}}),
               QStringLiteral("refresh"));
        ProviderScope::of(&m_root->window).provide<AdminSupportUnread>(&m_unread);
        addAdminSupportRoutes(m_root->routes);
        ApiServiceV2::clearMemoryCache();
    }
    // Dropping the root here, and not with the other members, keeps m_unread and the base fixture
    // alive while the pages are torn down and settle() runs.
    ~AdminSupportFixture() override
    {
        m_root.reset();
        AppRootStandIn::settle();
    }
    // Null when the top page is of another type, so a wait can poll it until navigation is done.
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_root->navigator->currentPage());
    }
    QString snackText() const
    {
        const SnackPanel *snack = currentSnackBar(m_root->navigator->currentPage());
        return snack ? snack->message() : QString();
    }
    QList<RecordedRequest> requestsTo(const QByteArray &method, const QByteArray &path) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.method == method && request.path == path)
                found << request;
        }
        return found;
    }

    // Declared before m_root, since the window's scope is given its address: members are destroyed
    // in reverse order.
    AdminSupportUnread m_unread;
    std::unique_ptr<AppRootStandIn> m_root = std::make_unique<AppRootStandIn>();
};

}  // namespace vorna::test

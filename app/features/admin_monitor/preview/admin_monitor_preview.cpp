// The monitoring pages with fixture data answered by an in-process stand-in of the
// platform's server.
#include "features/admin/api/admin_routes.h"
#include "features/admin_monitor/admin_monitor_routes.h"
#include "features/admin_monitor/api/admin_monitor_routes.h"
#include "features/admin_monitor/presentation/views/admin_invoices_page.h"
#include "features/admin_monitor/presentation/views/admin_oauth_clients_page.h"
#include "features/admin_monitor/presentation/views/admin_system_health_page.h"
#include "features/admin_monitor/presentation/views/audit_log_page_view.h"
#include "features/devices/api/devices_routes.h"

#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/navigation/core_routes.h"
#include "fake_platform_server.h"

namespace vorna::render {

namespace {

// Covers the gaps a client may have: the second has an empty name and no creation time, the third
// no redirect addresses, and one connection has no name. The total of 7 with three items and
// hasMore true makes this a partial list.
const char *const kMonitorPreviewClients = R"({"items": [
  {"id": "c1", "clientId": "vor_mcp_7f3a9c2e41b84d0f9a6e15c2", "clientName": "Claude",
   "redirectUris": ["https://claude.ai/api/mcp/auth_callback", "https://claude.com/api/mcp/auth_callback"],
   "createdAt": "2026-11-02T08:15:00Z", "clientSecret": "never-shown"},
  {"id": "c2", "clientId": "vor_mcp_0b5d2e8f6a1c4b9e8d7f3a21", "clientName": "",
   "redirectUris": ["cursor://anysphere.cursor-retrieval/oauth/callback"]},
  {"id": "c3", "clientId": "vor_mcp_c9e1f4a7b2d5e8f0a3b6c9d2", "clientName": "ChatGPT",
   "createdAt": "2026-12-10T03:40:00Z"}],
 "connections": [{"clientName": "Claude", "users": 12}, {"clientName": "", "users": 1}],
 "total": 7, "hasMore": true})";

// Mixes good and bad parts so that the cards differ. The uptime of 93784 s is 1 day, 2 hours, 3
// minutes and 4 seconds. SMS has no failures but 640 credits against a threshold of 1000; e-mail
// has 2 failures in a row without a failing flag, "noc" has 4 with one. Two of the three jobs are
// stale.
const char *const kMonitorPreviewHealth = R"({"checkedAt": "2026-12-17T02:58:00Z",
 "server": {"uptimeSeconds": 93784, "database": "connected"},
 "sms": {"configured": true, "lastSuccessAt": "2026-12-17T02:40:00Z", "consecutiveFailures": 0,
         "credits": 640, "creditThreshold": 1000, "creditLow": true},
 "email": {"configured": true, "lastSuccessAt": "2026-12-17T01:10:00Z", "consecutiveFailures": 2,
           "lastError": "SMTP 421: service not available, closing the transmission channel"},
 "noc": {"lastSuccessAt": "2026-12-16T20:00:00Z", "consecutiveFailures": 4, "failing": true,
         "lastError": "The price page did not answer within 30 s."},
 "jobs": [{"job": "invoices", "isStale": false}, {"job": "reminders", "isStale": true},
          {"job": "priceSync", "isStale": true}]})";

// Builds 12 entries by cycling through short patterns, so the same rows come out on every run.
QByteArray monitorPreviewAudit()
{
    QByteArray items;
    const char *const actions[] = {"dealer.suspend", "config.update", "invoice.markPaid",
                                   "loyalty.adjust", "oauthClient.delete"};
    for (int index = 0; index < 12; ++index) {
        // A comma goes before every entry but the first, since JSON allows none at the end.
        if (index)
            items += ',';
        // Actions repeat after five entries, so entry 5 is "dealer.suspend" again. Entries 1, 5
        // and 9 are denied, the rest succeed. Entry 3 has no time and shows the dash. The others
        // get a day from 10 to 16, as index % 7 adds one digit after "2026-12-1": entry 8 is on
        // the 11th at 18:30 UTC, which is already the 12th in Nepal.
        items += QByteArray(R"({"action": ")") + actions[index % 5] +
                 R"(", "entityType": "dealer", "actorRole": "admin", "outcome": ")" +
                 (index % 4 == 1 ? "denied" : "success") + R"(")" +
                 (index == 3 ? QByteArray() : QByteArray(R"(, "at": "2026-12-1)") +
                                                  QByteArray::number(index % 7) + R"(T18:30:00Z")") +
                 '}';
    }
    // With hasMore false the list ends after these entries and shows its end footer.
    return R"({"items": [)" + items + R"(], "page": 1, "hasMore": false})";
}

// One invoice per state. The first is "issued" although 1000 of 1500 is paid, leaving 500; the
// second leaves 1250.5 of 2450.5; the third is settled in full; the fourth has no paidAmount at
// all, so the page must cope without it.
const char *const kMonitorPreviewInvoices = R"({"items": [
  {"_id": "i1", "invoiceNumber": "VOR-INV-2026-11-0042", "billingPeriod": "November 2026",
   "state": "issued", "summary": {"amountDue": 1500}, "paidAmount": 1000},
  {"_id": "i2", "invoiceNumber": "VOR-INV-2026-11-0043", "billingPeriod": "November 2026",
   "state": "partially_paid", "summary": {"amountDue": 2450.5}, "paidAmount": 1200},
  {"_id": "i3", "invoiceNumber": "VOR-INV-2026-10-0017", "billingPeriod": "October 2026",
   "state": "paid", "summary": {"amountDue": 980}, "paidAmount": 980},
  {"_id": "i4", "invoiceNumber": "VOR-INV-2026-09-0008", "billingPeriod": "September 2026",
   "state": "carried_forward", "summary": {"amountDue": 300}}], "hasMore": true})";

// Owns the in-process server and scripts one answer for each of the four pages. The server stops
// with this object, so it has to live as long as a page may still send requests.
class MonitorPreviewPlatform final
{
public:
    explicit MonitorPreviewPlatform(PreviewEnvironment &environment)
    {
        // The environment is pointed at the server before any page exists; a page opened earlier
        // would send its first request elsewhere.
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/admin/oauth-clients",
                    test::ScriptedResponse::json(200, kMonitorPreviewClients));
        m_server.on("GET", "/v2/admin/system-health",
                    test::ScriptedResponse::json(200, kMonitorPreviewHealth));
        m_server.on("GET", "/v2/admin/audit-log",
                    test::ScriptedResponse::json(200, monitorPreviewAudit()));
        m_server.on("GET", "/v2/admin/invoices",
                    test::ScriptedResponse::json(200, kMonitorPreviewInvoices));
    }

private:
    test::FakePlatformServer m_server;
};

class MonitorPagePreview final : public QWidget
{
public:
    // The routes are added before open(), which needs them to find the page for the location.
    MonitorPagePreview(const QString &location, const RenderOptions &options, QWidget *parent)
        : QWidget(parent)
    {
        addAdminMonitorRoutes(m_pages.routes());
        m_pages.open(this, location, {}, options);
    }

    // Null while no page is open or when the open one is of another type, so callers test the
    // result before using it.
    template <typename Page> Page *page() const
    {
        return qobject_cast<Page *>(m_pages.currentPage());
    }

private:
    PreviewNavigator m_pages;
};

// Builds the page for one target name and returns it once its data has arrived. Each branch opens
// the page by its route, as the app does, then waits until the page's cubit reports the loaded
// state, so the picture isn't taken with a spinner. The caller's host becomes the parent of the
// preview.
QWidget *buildAdminMonitorPreview(const QString &target, const RenderOptions &options,
                                  QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // Handed to the environment, because the server must outlast this function: the page returned
    // below may still talk to it.
    environment.keep(std::make_unique<MonitorPreviewPlatform>(environment));
    if (target == QLatin1String("admin_oauth_clients_page")) {
        auto *preview = new MonitorPagePreview(kAdminOAuthClientsRoute.path(), options, host);
        settleUntil([preview] {
            auto *page = preview->page<AdminOAuthClientsPage>();
            return page && page->cubit().state().isLoaded();
        });
        return preview;
    }
    if (target == QLatin1String("admin_system_health_page")) {
        auto *preview = new MonitorPagePreview(kAdminSystemHealthRoute.path(), options, host);
        // The condition is checked on the cubit, not on the widgets, and is simply false as long
        // as the page isn't there. A failed load doesn't meet it either.
        settleUntil([preview] {
            auto *page = preview->page<AdminSystemHealthPage>();
            return page && page->cubit().state().status == SystemHealthState::Status::loaded;
        });
        return preview;
    }
    if (target == QLatin1String("admin_audit_log_page")) {
        auto *preview = new MonitorPagePreview(kAuditLogRoute.path(), options, host);
        // Only "loaded" ends the wait. The status loadingMore wouldn't, but the fixture's single
        // page leaves nothing further to fetch.
        settleUntil([preview] {
            auto *page = preview->page<AuditLogPageView>();
            return page && page->cubit().state().status == PagedListStatus::loaded;
        });
        return preview;
    }
    if (target == QLatin1String("admin_invoices_page")) {
        auto *preview = new MonitorPagePreview(kAdminInvoicesRoute.path(), options, host);
        settleUntil([preview] {
            auto *page = preview->page<AdminInvoicesPage>();
            return page && page->cubit().state().status == AdminInvoicesState::Status::loaded;
        });
        return preview;
    }
    // Reached when a name matches no branch above.
    return nullptr;
}

}  // namespace

void registerAdminMonitorPreviews(RenderTargetRegistry &registry)
{
    // One builder serves all four names and compares them as plain strings, so each must be
    // spelled exactly as in its branch. A new page needs a name here, a branch in
    // buildAdminMonitorPreview() and an answer in MonitorPreviewPlatform.
    registry.add({QStringLiteral("admin_oauth_clients_page"),
                  QStringLiteral("admin_system_health_page"), QStringLiteral("admin_audit_log_page"),
                  QStringLiteral("admin_invoices_page")},
                 buildAdminMonitorPreview);
}

}  // namespace vorna::render

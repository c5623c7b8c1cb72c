/*
 * Builds four admin support pages for rendering, with a fake server answering from the fixed JSON
 * below. One builder serves all the targets: it starts the server, opens the page through its
 * route and returns the widget once the page's cubit reports that its read is over. The server has
 * to come first, since a page may ask for data as it is built; the thread page loads in its
 * constructor. The ids in the JSON, the scripted paths and the arguments given to the pages must
 * agree, and details are served for t1 and c1 alone.
 */
#include "admin_support_preview.h"

#include "features/admin_support/admin_support_routes.h"
#include "features/admin_support/api/admin_support_routes.h"
#include "features/admin_support/api/admin_support_unread.h"
#include "features/admin_support/presentation/claims/admin_claim_detail_page.h"
#include "features/admin_support/presentation/claims/admin_claims_page.h"
#include "features/admin_support/presentation/support/admin_support_page.h"
#include "features/admin_support/presentation/support/admin_support_thread_cubit.h"
#include "features/admin_support/presentation/support/admin_support_thread_page.h"

#include "preview_environment.h"
#include "preview_navigator.h"
#include "render_options.h"
#include "render_target_registry.h"
#include "settle.h"

#include "core/bloc/provider.h"
#include "fake_platform_server.h"

namespace vorna::render {

namespace {

// Three kinds of row: t1 is unread with a time and a preview, t2 is read, and t3 is a staff user
// with neither time nor preview, so its card shows a label alone. unreadCount matches the single
// thread marked unread.
const char *const kAdminPreviewThreads = R"({"items": [
  {"threadId": "t1", "kind": "merchant_admin", "dealerName": "Everest Gas Traders, Baneshwor",
   "lastMessageAt": "2026-12-16T09:30:00Z", "unreadForAdmin": true,
   "lastMessagePreview": "Our delivery van broke down near Koteshwor; two orders will be late."},
  {"threadId": "t2", "kind": "customer_admin", "user": {"name": "Sita Sharma"},
   "lastMessageAt": "2026-12-15T04:10:00Z", "lastMessagePreview": "Thank you!"},
  {"threadId": "t3", "kind": "customer_admin", "user": {"name": "Ram Thapa"}, "isStaff": true}
], "page": 1, "hasMore": true, "unreadCount": 1})";

// Holds both sides of the talk: m2, with the role "admin", is painted on the right, the dealer's
// m1 and m3 on the left.
const char *const kAdminPreviewMessages = R"({"messages": [
  {"id": "m1", "senderRole": "dealer", "text": "Our delivery van broke down near Koteshwor."},
  {"id": "m2", "senderRole": "admin", "text": "Thanks for telling us. Which orders are late?"},
  {"id": "m3", "senderRole": "dealer", "text": "VOR-2603-001007 and VOR-2603-001011, by about two hours."}
]})";

// The claims differ in stage and type; c2 claims an amount of 0, and c3 alone carries a decision
// and a paid amount.
const char *const kAdminPreviewClaims = R"({"items": [
  {"id": "c1", "claimNumber": "CLM-2026-000412", "dealerName": "Everest Gas Traders, Baneshwor",
   "incidentType": "fire", "amountClaimed": 48000, "stage": "insurer_review",
   "merchantDecision": "ours"},
  {"id": "c2", "claimNumber": "CLM-2026-000398", "dealerName": "Kalimati Gas Suppliers",
   "incidentType": "leak", "amountClaimed": 0, "stage": "merchant_verified",
   "merchantDecision": "not_ours"},
  {"id": "c3", "claimNumber": "CLM-2026-000377", "incidentType": "valve", "amountClaimed": 1500,
   "stage": "paid", "decision": "approved", "paidAmount": 1500, "merchantDecision": "ours",
   "dealerName": "Patan Gas"}
], "page": 1, "hasMore": false})";

// Repeats the number, dealer, type, amount, stage and merchant decision that c1 has in the list
// above, so a change to one belongs in both. The evidence shows three states, and only the
// rejected item has a note.
const char *const kAdminPreviewClaim = R"({"claim": {"id": "c1",
   "claimNumber": "CLM-2026-000412", "dealerName": "Everest Gas Traders, Baneshwor",
   "orderNumber": "VOR-2603-001007", "incidentType": "fire", "amountClaimed": 48000,
   "stage": "insurer_review", "merchantDecision": "ours",
   "description": "The regulator caught fire while cooking; the kitchen wall and the stove burned.",
   "merchantNote": "The cylinder was ours, sold on 11 February."},
  "evidence": [
   {"id": "e1", "docType": "police_report", "state": "accepted"},
   {"id": "e2", "docType": "bill", "state": "rejected", "rejectNote": "The total is not readable."},
   {"id": "e3", "docType": "selfie", "state": "uploaded"}]})";

class AdminSupportPreviewPlatform final
{
public:
    explicit AdminSupportPreviewPlatform(PreviewEnvironment &environment)
    {
        // Points the environment at this server. The paths below are scripted by the time a page
        // opens, because the builder makes this object first. They are all reads; no answer is
        // scripted for a send.
        environment.serveFrom(m_server.baseUrl().toString().toUtf8());
        m_server.on("GET", "/v2/admin/support/threads",
                    test::ScriptedResponse::json(200, kAdminPreviewThreads));
        m_server.on("GET", "/v2/admin/support/threads/t1",
                    test::ScriptedResponse::json(200, kAdminPreviewMessages));
        m_server.on("GET", "/v2/admin/claims",
                    test::ScriptedResponse::json(200, kAdminPreviewClaims));
        m_server.on("GET", "/v2/admin/claims/c1",
                    test::ScriptedResponse::json(200, kAdminPreviewClaim));
    }

private:
    test::FakePlatformServer m_server;
};

class AdminSupportPagePreview final : public QWidget
{
public:
    AdminSupportPagePreview(const QString &location, std::any extra, const RenderOptions &options,
                            QWidget *parent)
        : QWidget(parent)
    {
        // Provided before a route is opened, so that a page built beneath this widget can find it
        // from its constructor on.
        ProviderScope::of(this).provide(&m_unread);
        addAdminSupportRoutes(m_pages.routes());
        m_pages.open(this, location, std::move(extra), options);
    }

    QWidget *currentPage() const { return m_pages.currentPage(); }

private:
    AdminSupportUnread m_unread;
    PreviewNavigator m_pages;
};

}  // namespace

// Each name needs its own branch in buildAdminSupportPreview(); one without a branch would get a
// null widget.
QStringList adminSupportPreviewTargets()
{
    return {QStringLiteral("admin_support_page"), QStringLiteral("admin_support_thread_page"),
            QStringLiteral("admin_claims_page"), QStringLiteral("admin_claim_detail_page")};
}

QWidget *buildAdminSupportPreview(const QString &target, const RenderOptions &options,
                                  QWidget *host)
{
    PreviewEnvironment &environment = PreviewEnvironment::of(host);
    // The environment owns the server, which must outlive this call: the page returned can go on
    // asking, as the thread page does with its poll.
    environment.keep(std::make_unique<AdminSupportPreviewPlatform>(environment));
    if (target == QLatin1String("admin_support_page")) {
        auto *preview = new AdminSupportPagePreview(kAdminSupportRoute.path(), {}, options, host);
        settleUntil([preview] {
            // The cast gives null while no page is open or a different one is, so the wait covers
            // both the page's arrival and its first load.
            auto *page = qobject_cast<AdminSupportPage *>(preview->currentPage());
            return page && page->cubit().state().status == PagedListStatus::loaded;
        });
        return preview;
    }
    if (target == QLatin1String("admin_support_thread_page")) {
        // The title is passed in because the thread's answer holds only messages and no name. The
        // id has to be t1, the one thread with a scripted answer.
        auto *preview = new AdminSupportPagePreview(
            kAdminSupportThreadRoute.path(),
            AdminSupportThreadArgs{.threadId = QStringLiteral("t1"),
                                   .title = QStringLiteral("Everest Gas Traders, Baneshwor")},
            options, host);
        settleUntil([preview] {
            auto *page = qobject_cast<AdminSupportThreadPage *>(preview->currentPage());
            // loading is true from the cubit's first state and falls after a failed load too, so
            // this wait also ends on the error view.
            return page && !page->cubit().state().loading;
        });
        return preview;
    }
    if (target == QLatin1String("admin_claims_page")) {
        auto *preview = new AdminSupportPagePreview(kAdminClaimsRoute.path(), {}, options, host);
        settleUntil([preview] {
            auto *page = qobject_cast<AdminClaimsPage *>(preview->currentPage());
            return page && page->cubit().state().status == PagedListStatus::loaded;
        });
        return preview;
    }
    if (target == QLatin1String("admin_claim_detail_page")) {
        // std::any gives back only the exact type put in, so the id goes in as a QString and not
        // as a bare literal.
        auto *preview = new AdminSupportPagePreview(kAdminClaimDetailRoute.path(),
                                                    QStringLiteral("c1"), options, host);
        settleUntil([preview] {
            auto *page = qobject_cast<AdminClaimDetailPage *>(preview->currentPage());
            return page && page->cubit().state().loaded();
        });
        return preview;
    }
    // An unknown target ends here with null, after the server has already been started and kept.
    return nullptr;
}

void registerAdminSupportPreviews(RenderTargetRegistry &registry)
{
    registry.add(adminSupportPreviewTargets(), buildAdminSupportPreview);
}

}  // namespace vorna::render

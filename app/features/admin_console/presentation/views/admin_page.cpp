/*
 * Turns two fixed tables of screens into grouped sections of tiles, narrowed by a search text. The
 * constructor looks up the role once and builds the search and the sections for an administrator
 * alone, so sections() and rebuild() test m_sections before using it. rebuild() is where tiles are
 * made: a new query and a change of language both end there, and it renews the tile pointers the
 * coach tour aims at. The tour is offered from the event loop after construction, and its replay
 * stays registered until the destructor clears it.
 */
#include "admin_page.h"

#include "admin_hub_routes.h"

#include "features/admin_console/api/admin_console_routes.h"
#include "features/admin_console/presentation/widgets/admin_console_parts.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/shell_hooks.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/user_type/active_role.h"
#include "core/widget/coach_tour/coach_tour.h"
#include "core/widget/coach_tour/tour_replay_slot.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/fields/search_field.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/retire_layout_items.h"
#include "core/widget/lists/vorna_grouped_section.h"
#include "core/widget/lists/vorna_grouped_tile.h"
#include "core/widget/lists/vorna_refresh_indicator.h"
#include "l10n/l10n.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Marks the entry a tour step points at; rebuild() stores the tile made for a marked entry in the
// matching member.
enum class HubTour { none, dealers, requests };

// The title is a key, not a text, so that each rebuild() reads it in the language shown at that
// moment.
struct HubEntry
{
    const char *icon;
    TextKey title;
    QString path;
    HubTour tour = HubTour::none;
};

std::vector<HubEntry> adminEntries()
{
    using namespace admin_paths;
    // The order here is the order on the page, and an entry without a fourth value keeps
    // HubTour::none.
    return {{"storefront", &l10n::adminDealersTitle, kDealersList, HubTour::dealers},
            {"people", &l10n::customersTitle, kCustomers},
            {"request_quote", &l10n::requests, kRequestsRoute.path(), HubTour::requests},
            {"local_fire_department", &l10n::hotspotsTitle, kAdminDemandHotspotsRoute.path()},
            {"notifications_active", &l10n::notifTypesTitle, kNotificationTypes},
            {"fact_check", &l10n::adminClaimsTitle, kClaims},
            {"switch_account", &l10n::signInAsTitle, kAdminSignInAsRoute.path()},
            {"stars", &l10n::adminLoyaltyTitle, kLoyalty},
            {"support_agent", &l10n::support, kSupport}};
}

std::vector<HubEntry> monitoringEntries()
{
    using namespace admin_paths;
    return {{"speed", &l10n::sysHealthTitle, kSystemHealth},
            {"inventory_2", &l10n::adminStockTitle, kAdminStockRoute.path()},
            {"map", &l10n::adminAreaTitle, kAdminAreaRoute.path()},
            {"groups", &l10n::adminRosterTitle, kAdminRosterRoute.path()},
            {"local_shipping", &l10n::trackAdminTitle, kAdminLiveDeliveriesRoute.path()},
            {"schedule", &l10n::adminJobsTitle, kJobs},
            {"tune", &l10n::adminConfigTitle, kConfig},
            {"mark_email_unread", &l10n::emailCampaignsTitle, kEmailCampaigns},
            {"campaign", &l10n::adminContentTypeAd, kAds},
            {"receipt_long", &l10n::adminInvoicesTitle, kInvoices},
            {"handshake", &l10n::adminCoverageQueueTitle, kAdminCoverageQueueRoute.path()},
            {"sell", &l10n::adminBrandsTitle, kBrands},
            {"local_gas_station", &l10n::adminNocRatesTitle, kNocRates},
            {"stars", &l10n::adminTierRulesTitle, kTierRules},
            {"ondemand_video", &l10n::adminRewardVideosTitle, kRewardVideos},
            {"auto_awesome", &l10n::adminAiAppsTitle, kOAuthClients},
            {"article", &l10n::adminContentTitle, kContentHub}};
}

QString hubText(const TextKey &key, const QWidget *context)
{
    // A key that yields no text becomes an empty title: its entry still shows without a query, but
    // no query can match it.
    return key.read(context).value_or(QString());
}

QCoro::Task<void> refreshUnread(QWidget *page)
{
    // Nothing is awaited, so the task is finished as soon as the refresh has been asked for and
    // the pull does not wait for the count.
    ShellHooks(page).refreshUnreadCount();
    co_return;
}

}  // namespace

AdminPage::AdminPage(QWidget *parent)
    : QWidget(parent)
{
    // A missing role counts as not being an administrator. The role is read once, so a later
    // change of role does not alter a page already built.
    const ActiveRole *role = ProviderScope::find<ActiveRole>(parent);
    m_admin = role && role->userType() == UserType::admin;
    auto *appBar = new VornaAppBar(TextKey(&l10n::adminPage), this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::s16, Spacing::s16, Spacing::s16, Spacing::s16);
    column->setSpacing(Spacing::s16);
    // For other users m_search, m_sections and m_noMatch stay null, and code that uses them must
    // allow for that.
    if (m_admin) {
        // No debounce is needed, because the filter runs over the tables in memory and sends no
        // request.
        m_search = new SearchField({.onChanged = [this](const QString &text) { setQuery(text); },
                                    .debounce = std::chrono::milliseconds(0)});
        followLanguage(m_search, [this] { m_search->editor()->setPlaceholderText(l10n::adminSearchHint(this)); });
        column->addWidget(m_search);
        m_sections = new QVBoxLayout;
        m_sections->setSpacing(Spacing::s16);
        column->addLayout(m_sections);
        m_noMatch = new KitText({.key = &l10n::adminSearchNoMatch,
                                 .style = TextLook{TextStyleName::smRegular, ColorRole::textMuted},
                                 .alignment = Qt::AlignHCenter});
        m_noMatch->hide();
        column->addWidget(m_noMatch);
    }
    column->addStretch(1);
    auto *refresh = new VornaRefreshIndicator([this] { return refreshUnread(this); },
                                              VornaScaffold::scrollingBody(content));
    // Only the unread count is asked for again on reconnect; the tiles come from the tables and do
    // not depend on the connection.
    auto *connectivity = new ConnectivityWrapper(refresh, [this](bool online) {
        if (online)
            ShellHooks(this).refreshUnreadCount();
    });
    auto *frame = new VornaScaffold({.appBar = appBar, .body = connectivity}, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    // The layout above serves every user; the tiles, the tour and its replay below are for
    // administrators.
    if (!m_admin)
        return;
    rebuild();
    // Tiles and captions receive plain strings, so a change of language needs them built anew.
    followLanguage(this, [this] { rebuild(); });
    ShellHooks(parent).refreshUnreadCount();
    // The callback holds this page, which is why the destructor must take the registration back
    // under the same id.
    setTourReplay(QString::fromLatin1(kTourId), this, [this] { replayTour(); });
    // The zero timer lets the constructor return before the tour is started, and with the page as
    // its context the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        launch(maybeShowCoachTour(this, tourSteps(), QString::fromLatin1(kTourId)));
    });
}

AdminPage::~AdminPage()
{
    clearTourReplay(QString::fromLatin1(kTourId), this);
}

QList<VornaGroupedSection *> AdminPage::sections() const
{
    QList<VornaGroupedSection *> shown;
    if (!m_sections)
        return shown;
    for (int i = 0; i < m_sections->count(); ++i) {
        // An item without a widget gives null here, and the cast passes null on, so such items are
        // skipped.
        if (auto *section = qobject_cast<VornaGroupedSection *>(m_sections->itemAt(i)->widget()))
            shown << section;
    }
    return shown;
}

std::vector<CoachTourStep> AdminPage::tourSteps()
{
    // The targets read the tile members when they are called, not when the steps are made, since
    // rebuild() replaces the tiles. A target is null when the page is gone or the search has
    // filtered its entry out. The titles and bodies, in contrast, are fixed in the language shown
    // now.
    QPointer<AdminPage> page(this);
    return {{.target = [page]() -> QWidget * { return page ? page->m_dealersTile : nullptr; },
             .title = l10n::adminDealersTitle(this),
             .body = l10n::tourAdminBusinessesBody(this)},
            {.target = [page]() -> QWidget * { return page ? page->m_requestsTile : nullptr; },
             .title = l10n::tourAdminRequestsTitle(this),
             .body = l10n::tourAdminRequestsBody(this)}};
}

void AdminPage::replayTour()
{
    replayCoachTour(this, tourSteps(), QString::fromLatin1(kTourId));
}

void AdminPage::setQuery(const QString &text)
{
    // Compared after trimming and lowering: typing a space after "stock" gives "stock" again, so
    // the tiles are not rebuilt for it.
    const QString query = text.trimmed().toLower();
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
}

void AdminPage::rebuild()
{
    if (!m_sections)
        return;
    retireLayoutItems(m_sections);
    // Cleared before the tiles are made, so that an entry left out by the filter leaves null and
    // not a pointer to a retired tile.
    m_dealersTile = nullptr;
    m_requestsTile = nullptr;
    // Shared by both addSection calls: one kept entry in either section is enough to hold back the
    // no-match text.
    bool any = false;
    const auto addSection = [&](TextKey caption, const std::vector<HubEntry> &entries) {
        struct Kept
        {
            // Points into the table passed by the caller. That temporary lives until the
            // addSection call ends, so the pointer must not be stored in a tile or a callback.
            const HubEntry *entry;
            std::function<void()> open;
            QString title;
        };
        std::vector<Kept> kept;
        for (const HubEntry &entry : entries) {
            std::function<void()> open = openIfRouted(this, entry.path);
            const QString title = hubText(entry.title, this);
            // An empty open function drops the entry whatever the query is; otherwise the lowered
            // title must contain the query, anywhere in the text.
            if (open && (m_query.isEmpty() || title.toLower().contains(m_query)))
                kept.push_back({&entry, std::move(open), title});
        }
        // A section with no kept entry is left out together with its caption.
        if (kept.empty())
            return;
        any = true;
        QList<QWidget *> tiles;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // isLast counts the kept entries, not the table: with three kept, i = 2 gives 3 == 3
            // and that tile closes the section.
            auto *tile = new VornaGroupedTile({.icon = {QString::fromLatin1(kept[i].entry->icon), true},
                                               .title = kept[i].title,
                                               .onTap = kept[i].open,
                                               .isLast = i + 1 == kept.size()});
            if (kept[i].entry->tour == HubTour::dealers)
                m_dealersTile = tile;
            if (kept[i].entry->tour == HubTour::requests)
                m_requestsTile = tile;
            tiles << tile;
        }
        m_sections->addWidget(new VornaGroupedSection({.title = hubText(caption, this), .tiles = tiles}));
    };
    addSection(&l10n::adminPage, adminEntries());
    addSection(&l10n::adminOpsGroup, monitoringEntries());
    // The text answers a search only; with an empty query and no routed entry the page stays
    // without it.
    m_noMatch->setVisible(!any && !m_query.isEmpty());
}

}  // namespace vorna
